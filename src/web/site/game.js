// SPDX-License-Identifier: GPL-3.0-or-later
// The page's half of the browser build: painting on the canvas what the game laid out and placed (its
// pictures rasterised and kept here, its text measured here for it), the text field, sound, the
// browser's storage and the page's life. The game itself (attention-span.js / .wasm) says what to paint
// through AS.draw and hears the player through the web_* functions.
'use strict';

var Module = {};

const AS = (() => {
  const canvas = document.getElementById('game');
  let ctx = canvas.getContext('2d');  // the underlay's while it is made
  const field = document.getElementById('field');
  const message = document.getElementById('message');
  const result = document.getElementById('script-result');
  const params = new URLSearchParams(location.search);
  const scripted = params.has('script');
  const FONTS = '"AS Sans", "AS Kannada", "AS Fallback", sans-serif';
  const CARET = [43, 34, 64];

  let running = false;
  let acted = false;  // the player has pressed, typed or gone back since the game started
  let cssW = 1280, cssH = 720;
  let timer = 0;
  let lastFrame = null;
  const shots = {};
  // What a scripted run reports of the save the page opened with (the check that a save survives).
  const saveAtOpen = (() => {
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key && key.startsWith('attention-span:') && key.endsWith('/Save.json')) return localStorage.getItem(key);
      }
    } catch (err) { /* storage switched off */ }
    return '';
  })();

  // The page's own few words (the game's texts come with the game), in the language the player chose in
  // the game (kept in its settings), else the browser's.
  const PAGE_TEXTS = {
    en: {
      elsewhere: 'Attention Span is open in another tab.',
      playHere: 'Play here',
      movedAway: 'The game moved to another tab. Your progress went with it.',
      update: 'A new version is ready.',
      updateButton: 'Tap to update',
      turn: 'Turn your phone sideways to play.',
      loading: 'Loading…',
    },
    pl: {
      elsewhere: 'Attention Span jest otwarte w innej karcie.',
      playHere: 'Graj tutaj',
      movedAway: 'Gra przeniosła się do innej karty. Twoje postępy poszły razem z nią.',
      update: 'Nowa wersja jest gotowa.',
      updateButton: 'Dotknij, by zaktualizować',
      turn: 'Obróć telefon poziomo, żeby grać.',
      loading: 'Wczytywanie…',
    },
  };
  function pageLanguage() {
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key && key.startsWith('attention-span:') && key.endsWith('/settings.json')) {
          const language = JSON.parse(localStorage.getItem(key) || '{}').language;
          if (PAGE_TEXTS[language]) return language;
        }
      }
    } catch (err) { /* no settings yet, or storage switched off */ }
    return (navigator.language || 'en').toLowerCase().startsWith('pl') ? 'pl' : 'en';
  }
  const words = (key) => PAGE_TEXTS[pageLanguage()][key];

  // ---- Time ------------------------------------------------------------------------------------------
  // The game says when it next wants to run; nothing runs in between. While something moves it runs
  // once a screen frame, in step with the screen (an animation frame: a timer of a frame's length
  // starts after the work of the last one, so it fell behind the screen and drew 40 frames a second on
  // a slow phone); the longer waits of a still picture are timers. A page the browser does not paint
  // gets no animation frames: a timer stands by behind each one.
  const FRAME_SECONDS = 1 / 60;
  let frameRequest = 0;
  function schedule(seconds) {
    clearTimeout(timer);
    cancelAnimationFrame(frameRequest);
    timer = frameRequest = 0;
    if (!running || seconds < 0) return;
    if (seconds <= FRAME_SECONDS && !document.hidden) {
      frameRequest = requestAnimationFrame(tick);
      seconds = 0.1;
    }
    timer = setTimeout(tick, Math.max(0, seconds * 1000));
  }
  function tick() {
    if (running) schedule(Module._web_tick());
  }
  function soon() {
    if (running) schedule(0);
  }

  // ---- Layout ----------------------------------------------------------------------------------------
  // The game fills the page at any shape: the game shows more of its background at the sides of a wide
  // screen or above and below a tall one, and keeps its HUD and side columns to the edges, inside the
  // safe area of a notched phone (the CSS safe-area insets, read from a probe that pads by them).
  const safeProbe = document.createElement('div');
  safeProbe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
  document.body.appendChild(safeProbe);
  function sendSafeArea() {
    const style = getComputedStyle(safeProbe);
    const out = (side) => (parseFloat(style['padding' + side]) || 0) * canvas.width / cssW;
    Module._web_safe_area(out('Left'), out('Top'), out('Right'), out('Bottom'));
  }
  function resize() {
    cssW = Math.max(1, window.innerWidth);
    cssH = Math.max(1, window.innerHeight);
    // At most two canvas pixels to a CSS pixel: a phone's third costs more than twice the pixels to
    // paint and to hand to the screen each frame, for text that is sharp enough at two.
    const dpr = Math.min(2, window.devicePixelRatio || 1);
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.width = Math.max(1, Math.round(cssW * dpr));
    canvas.height = Math.max(1, Math.round(cssH * dpr));
    rasters.clear();
    if (running) {
      Module._web_resize(canvas.width, canvas.height, Math.round(cssW), Math.round(cssH));
      sendSafeArea();
      soon();
    }
  }
  const outputToCss = () => cssW / canvas.width;

  // ---- Pictures --------------------------------------------------------------------------------------
  // Each picture is our SVG, read once; its size is its viewBox, and it is rasterised at the size it is
  // drawn (cached), so it stays sharp at any scale. They all come in one file (art.json: name -> SVG
  // text), asked for as the page starts, while the program is still on its way.
  const artTexts = fetch('art.json')
    .then((r) => (r.ok ? r.json() : Promise.reject(new Error('HTTP ' + r.status))))
    .catch((err) => {
      console.warn('the pictures could not be loaded: ' + err);
      return {};
    });
  const art = new Map();
  const rasters = new Map();
  const RASTER_LIMIT = 400;

  function picture(name) {
    let entry = art.get(name);
    if (entry) return entry;
    entry = {state: 'loading', w: 0, h: 0, img: null};
    art.set(name, entry);
    artLoading(1);
    artTexts
      .then((texts) => (typeof texts[name] === 'string' ? texts[name] : Promise.reject(new Error('no ' + name))))
      .then((svg) => {
        const box = /viewBox\s*=\s*["']\s*([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([-\d.eE]+)/.exec(svg);
        const w = box ? parseFloat(box[3]) : 0, h = box ? parseFloat(box[4]) : 0;
        if (!(w > 0 && h > 0)) throw new Error('no viewBox');
        // A root size lets every browser give the image its proportions.
        const sized = svg.replace(/<svg\b/, `<svg width="${w}" height="${h}" preserveAspectRatio="none"`);
        const img = new Image();
        img.onload = () => {
          artLoading(-1);
          entry.state = 'ready';
          entry.w = w;
          entry.h = h;
          entry.img = img;
          redrawSoon();
        };
        img.onerror = () => { artLoading(-1); entry.state = 'missing'; redrawSoon(); };
        img.src = URL.createObjectURL(new Blob([sized], {type: 'image/svg+xml'}));
      })
      .catch(() => {
        if (entry.state === 'loading' && !entry.img) artLoading(-1);
        entry.state = 'missing';
        redrawSoon();
      });
    return entry;
  }

  // How many pictures are still on their way (the page's data-art-loading, for tests and tools).
  let loadingArt = 0;
  function artLoading(change) {
    loadingArt += change;
    document.body.dataset.artLoading = loadingArt;
  }

  let redrawPending = false;
  function redrawSoon() {
    if (redrawPending || !running) return;
    redrawPending = true;
    setTimeout(() => {
      redrawPending = false;
      Module._web_redraw();
      soon();
    }, 10);
  }

  function remember(key, make) {
    let r = rasters.get(key);
    if (r) {
      rasters.delete(key);
      rasters.set(key, r);
      return r;
    }
    r = make();
    rasters.set(key, r);
    if (rasters.size > RASTER_LIMIT) {
      const oldest = rasters.keys().next().value;
      const gone = rasters.get(oldest);
      rasters.delete(oldest);
      if (gone.close) gone.close();  // an image's pixels go now, not when memory runs short
    }
    return r;
  }

  // Colours come from the game as one number, 0xRRGGBB.
  const colours = new Map();
  function colour(packed) {
    let style = colours.get(packed);
    if (!style) {
      style = '#' + packed.toString(16).padStart(6, '0');
      colours.set(packed, style);
    }
    return style;
  }

  // The picture at w x h pixels with its tint multiplied in (alpha is applied when drawn). Kept as an
  // image that no longer changes where the browser can make one: a canvas drawn from must be copied
  // first, each time, and the frames of a tapping player draw from dozens of them.
  function raster(entry, name, w, h, tintColour) {
    const tint = tintColour === 0xffffff ? '' : colour(tintColour);
    return remember(`${name}|${w}|${h}|${tint}`, () => {
      const offscreen = typeof OffscreenCanvas === 'function';
      const r = offscreen ? new OffscreenCanvas(w, h) : document.createElement('canvas');
      r.width = w;
      r.height = h;
      const g = r.getContext('2d');
      g.drawImage(entry.img, 0, 0, w, h);
      if (tint) {
        g.globalCompositeOperation = 'multiply';
        g.fillStyle = tint;
        g.fillRect(0, 0, w, h);
        g.globalCompositeOperation = 'destination-in';
        g.drawImage(entry.img, 0, 0, w, h);
      }
      return offscreen ? r.transferToImageBitmap() : r;
    });
  }

  // The game asks for a picture's natural size before it places it: [0] while its art is on its way,
  // [1, w, h] once it is read, [2] when there is none.
  function pictureSize(name) {
    const entry = picture(name);
    if (entry.state === 'ready') return [1, entry.w, entry.h];
    return [entry.state === 'missing' ? 2 : 0, 0, 0];
  }

  // ---- Painting --------------------------------------------------------------------------------------
  // The game lays out and places everything; a frame comes as one array of numbers, o, read where it
  // lies in the game's memory (see web/CanvasFrame.cpp): texts and picture names by number (text), each
  // item as a record of numbers at o[at], its length first.
  const texts = [];
  function text(id, value) {
    texts[id] = value;
  }

  function font(px, bold, italic) {
    return `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${px}px ${FONTS}`;
  }
  const fonts = new Map();
  function fontOf(px, bold, italic) {
    const key = px * 4 + bold * 2 + italic;
    let f = fonts.get(key);
    if (!f) {
      f = font(px, bold, italic);
      fonts.set(key, f);
    }
    return f;
  }
  // The game measures its text here, with the canvas and the page's fonts (it keeps the answers).
  function measureText(px, bold, italic, value) {
    ctx.font = fontOf(px, bold, italic);
    return ctx.measureText(value).width;
  }
  // The font's own ascent and descent, in whole pixels up.
  function fontMetrics(px, bold, italic) {
    ctx.font = fontOf(px, bold, italic);
    const m = ctx.measureText('');
    return [Math.ceil(m.fontBoundingBoxAscent), Math.ceil(m.fontBoundingBoxDescent)];
  }

  // A picture: its name, tint, raster size, turn and mirroring, then copies [from x, y, w, h (w 0: the
  // whole raster, turned and mirrored about its middle), to x, y, w, h].
  function paintPicture(o, i) {
    const name = texts[o[i]], entry = picture(name);
    if (entry.state !== 'ready') return;
    const r = raster(entry, name, o[i + 2], o[i + 3], o[i + 1]);
    const rotation = o[i + 4], mirrored = o[i + 5] === 1;
    for (let c = i + 7, end = i + 7 + 8 * o[i + 6]; c < end; c += 8) {
      const x = o[c + 4], y = o[c + 5], w = o[c + 6], h = o[c + 7];
      if (o[c + 2] > 0) {
        ctx.drawImage(r, o[c], o[c + 1], o[c + 2], o[c + 3], x, y, w, h);
      } else if (!rotation && !mirrored) {
        ctx.drawImage(r, x, y, w, h);
      } else {
        // Turned about its middle, then mirrored: one transform, set and taken off again (a tapping
        // player's sparks are dozens of these a frame).
        const turn = rotation * Math.PI / 180, cos = Math.cos(turn), sin = Math.sin(turn), flip = mirrored ? -1 : 1;
        ctx.setTransform(cos * flip, sin * flip, -sin, cos, x + w / 2, y + h / 2);
        ctx.drawImage(r, -w / 2, -h / 2, w, h);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      }
    }
  }

  // A box: colour, x, y, w, h, corner radius.
  function paintBox(o, i) {
    const x = o[i + 1], y = o[i + 2], w = o[i + 3], h = o[i + 4];
    ctx.fillStyle = colour(o[i]);
    if (!o[i + 5]) {
      ctx.fillRect(x, y, w, h);
      return;
    }
    const radius = Math.min(o[i + 5], w / 2, h / 2);
    ctx.beginPath();
    ctx.moveTo(x + radius, y);
    ctx.arcTo(x + w, y, x + w, y + h, radius);
    ctx.arcTo(x + w, y + h, x, y + h, radius);
    ctx.arcTo(x, y + h, x, y, radius);
    ctx.arcTo(x, y, x + w, y, radius);
    ctx.closePath();
    ctx.fill();
  }

  // A soft dot in place of a spark's missing art: colour, x, y, w, h.
  function paintDot(o, i) {
    const x = o[i + 1], y = o[i + 2], w = o[i + 3], h = o[i + 4];
    const g = ctx.createRadialGradient(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, Math.max(w, h) / 2);
    g.addColorStop(0, colour(o[i]));
    g.addColorStop(1, 'rgba(255,255,255,0)');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.arc(x + w / 2, y + h / 2, Math.max(w, h) / 2, 0, 2 * Math.PI);
    ctx.fill();
  }

  // A label: where its box is and how it is scaled while a panel opens (x, y, sx, sy), its ring (width,
  // colour, alpha), its caret (shown, x, y, w, h), then pieces [text, px, bold, italic, colour, alpha,
  // x, baseline].
  function paintLabel(o, i, alpha) {
    const pieces = i + 13, end = pieces + 8 * o[i + 12];
    // Items are painted with no transform: the label's own is set and taken off again (cheaper than
    // keeping and restoring the whole state; every other setting below is set before it is used).
    ctx.setTransform(o[i + 2], 0, 0, o[i + 3], o[i], o[i + 1]);
    ctx.textBaseline = 'alphabetic';
    if (o[i + 4] > 0) {
      // The ring around the letters first, under every piece.
      ctx.lineJoin = 'round';
      ctx.lineWidth = o[i + 4];
      ctx.strokeStyle = colour(o[i + 5]);
      ctx.globalAlpha = alpha * o[i + 6];
      for (let p = pieces; p < end; p += 8) {
        ctx.font = fontOf(o[p + 1], o[p + 2], o[p + 3]);
        ctx.strokeText(texts[o[p]], o[p + 6], o[p + 7]);
      }
    }
    for (let p = pieces; p < end; p += 8) {
      ctx.font = fontOf(o[p + 1], o[p + 2], o[p + 3]);
      ctx.globalAlpha = alpha * o[p + 5];
      ctx.fillStyle = colour(o[p + 4]);
      ctx.fillText(texts[o[p]], o[p + 6], o[p + 7]);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (o[i + 7]) {
      ctx.globalAlpha = alpha;
      ctx.fillStyle = `rgb(${CARET.join(',')})`;
      ctx.fillRect(o[i + 8], o[i + 9], o[i + 10], o[i + 11]);
    }
  }

  const PAINTERS = [paintPicture, paintBox, paintDot, paintLabel];
  function paintItem(o, at) {
    const alpha = o[at + 2], clipped = o[at + 3] === 1;
    let i = at + 4;
    if (clipped) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(o[i], o[i + 1], o[i + 2], o[i + 3]);
      ctx.clip();
      i += 4;
    }
    ctx.globalAlpha = alpha;
    PAINTERS[o[at + 1]](o, i, alpha);
    ctx.globalAlpha = 1;
    if (clipped) ctx.restore();
  }

  // ---- The frame -------------------------------------------------------------------------------------
  // The canvas keeps what it shows: only the places that changed come, each painted from the background
  // or the underlay up. The underlay is a picture of the bottom items that stopped changing, kept while
  // frames are busy. The orders: [background, a picture is still missing, drop the underlay, paint
  // from the underlay, count and numbers of the items to make it of], [area count], each area [x, y,
  // w, h, item count, the items' numbers], then the items' records.
  let underlay = null;
  function draw(o) {
    const background = colour(o[0]);
    if (o[2] === 1) underlay = null;
    let at = 5;
    const make = at, makeCount = o[4];
    at += makeCount;
    const areaCount = o[at++];
    const areas = [];
    for (let a = 0; a < areaCount; ++a) {
      areas.push(at);
      at += 5 + o[at + 4];
    }
    const records = [];
    for (; at < o.length; at += o[at]) records.push(at);
    const main = ctx;
    if (makeCount > 0) {
      if (!underlay || underlay.width !== canvas.width || underlay.height !== canvas.height) {
        underlay = document.createElement('canvas');
        underlay.width = canvas.width;
        underlay.height = canvas.height;
      }
      ctx = underlay.getContext('2d');
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = background;
      ctx.fillRect(0, 0, underlay.width, underlay.height);
      for (let k = make; k < make + makeCount; ++k) paintItem(o, records[o[k]]);
      ctx = main;
    }
    const fromUnderlay = o[3] === 1 && underlay;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    for (const a of areas) {
      const x = o[a], y = o[a + 1], w = o[a + 2], h = o[a + 3];
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      if (fromUnderlay) {
        ctx.drawImage(underlay, x, y, w, h, x, y, w, h);
      } else {
        ctx.fillStyle = background;
        ctx.fillRect(x, y, w, h);
      }
      for (let k = a + 5, end = a + 5 + o[a + 4]; k < end; ++k) paintItem(o, records[o[k]]);
      ctx.restore();
    }
    if (lastFrame === null) {
      lastFrame = performance.now();
      document.body.dataset.firstFrameMs = lastFrame.toFixed(0);
    }
    // The first frame drawn with every one of its pictures (the first one may wait for some).
    if (o[1] === 0 && !document.body.dataset.wholeFrameMs) {
      document.body.dataset.wholeFrameMs = performance.now().toFixed(0);
    }
  }

  // ---- The text field --------------------------------------------------------------------------------
  // A real input over the game's field, so phones show their keyboard.
  let fieldShown = false;
  let fieldBox = null;  // where the game's field is, in output pixels
  function placeField() {
    if (!fieldBox) return;
    const [x, y, w, h] = fieldBox;
    const k = outputToCss();
    const rect = canvas.getBoundingClientRect();
    // A phone's keyboard shrinks the visible part of the page: the field moves up into it.
    const view = window.visualViewport;
    let top = rect.top + y * k;
    if (view) top = Math.min(top, view.offsetTop + view.height - h * k - 8);
    field.style.left = rect.left + x * k + 'px';
    field.style.top = Math.max(0, top) + 'px';
    field.style.width = w * k + 'px';
    field.style.height = h * k + 'px';
    field.style.fontSize = Math.max(16, h * k * 0.5) + 'px';
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', placeField);
    window.visualViewport.addEventListener('scroll', placeField);
  }
  function textField(show, x, y, w, h, text, limit) {
    fieldShown = !!show;
    if (!show) {
      fieldBox = null;
      field.style.display = 'none';
      if (document.activeElement === field) field.blur();
      return;
    }
    fieldBox = [x, y, w, h];
    placeField();
    field.maxLength = limit > 0 ? limit : 524288;
    field.value = text;
    field.style.display = 'block';
    field.focus();
  }
  field.addEventListener('input', () => {
    if (!running) return;
    acted = true;
    Module.ccall('web_field_text', null, ['string'], [field.value]);
    soon();
  });
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      Module._web_key(1);
      soon();
    } else if (e.key === 'Tab') {
      // The edit ends and the focus goes on, as on the desktop.
      e.preventDefault();
      e.stopPropagation();
      Module._web_key(1);
      Module._web_focus(e.shiftKey ? FOCUS.Tab + 1 : FOCUS.Tab);
      soon();
    }
  });
  field.addEventListener('blur', () => {
    if (running && fieldShown) {
      Module._web_key(1);
      soon();
    }
  });

  // ---- Input -----------------------------------------------------------------------------------------
  let audioStarted = false;
  function point(e) {
    const rect = canvas.getBoundingClientRect();
    return [e.clientX - rect.left, e.clientY - rect.top];
  }
  canvas.addEventListener('pointerdown', (e) => {
    if (!running || (e.pointerType === 'mouse' && e.button !== 0)) return;
    e.preventDefault();
    acted = true;
    if (fieldShown) field.blur();
    canvas.setPointerCapture(e.pointerId);
    startAudio();
    if (e.pointerType !== 'mouse') goFullScreen();
    Module._web_pointer(0, ...point(e), e.pointerId);
    soon();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!running || !e.buttons) return;
    Module._web_pointer(1, ...point(e), e.pointerId);
    soon();
  });
  // A lifted finger presses what it holds; a cancelled one (the browser took it) presses nothing.
  const release = (kind) => (e) => {
    if (!running) return;
    Module._web_pointer(kind, ...point(e), e.pointerId);
    soon();
  };
  canvas.addEventListener('pointerup', release(2));
  canvas.addEventListener('pointercancel', release(3));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    if (!running) return;
    e.preventDefault();
    acted = true;
    const lines = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY * 3 : e.deltaY / 100;
    Module._web_wheel(...point(e), -lines);
    soon();
  }, {passive: false});
  // The keys play as on the desktop: Tab and the arrows move the focus ring over the controls, Enter or
  // Space presses (Space with nothing in the ring taps the phone), a letter opens its feature, Esc is back.
  const FOCUS = {Tab: 0, ArrowUp: 2, ArrowDown: 3, ArrowLeft: 4, ArrowRight: 5, Enter: 6, ' ': 6};
  window.addEventListener('keydown', (e) => {
    if (!running || e.target === field || e.ctrlKey || e.altKey || e.metaKey) return;
    const command = e.key === 'Tab' && e.shiftKey ? FOCUS.Tab + 1 : FOCUS[e.key];
    if (e.key === 'Escape') {
      Module._web_key(0);
    } else if (command !== undefined) {
      // A held key repeats moves, never presses: holding Space is not a tapping machine.
      if (!(e.repeat && command === FOCUS.Enter)) Module._web_focus(command);
    } else if (/^[a-z]$/.test(e.key)) {
      if (!e.repeat) Module._web_direct_key(e.key.charCodeAt(0));
    } else {
      return;
    }
    e.preventDefault();
    acted = true;
    soon();
  });
  // The browser's back (a phone's back gesture) is the game's back key: the page keeps one step of
  // history of its own to catch it.
  window.addEventListener('popstate', () => {
    if (!running) return;
    history.pushState({game: true}, '');
    acted = true;
    Module._web_key(0);
    soon();
  });

  // ---- Sound -----------------------------------------------------------------------------------------
  // Browsers allow sound after the first press; the clips arrive from the game as 16-bit stereo samples.
  // The clips and the music have an audio context each. The music's takes its samples in the largest
  // blocks the browser gives (a loop may start a fifth of a second late, and the browser then wakes a
  // few times a second for it instead of a hundred). The clips' answers a tap at once, and sleeps from
  // a moment after its last clip ended until the next one: a still game costs little more than its
  // music.
  let audio = null, musicAudio = null, musicGain = null, musicSource = null, musicName = '';
  let sounding = 0, hush = 0;  // the clips playing; the timer that puts their context to sleep
  const CLIPS_SLEEP_AFTER_MS = 2000;
  const buffers = new Map();
  function startAudio() {
    if (audioStarted) return;
    audioStarted = true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
      musicAudio = new Context({latencyHint: 0.5});
      musicGain = musicAudio.createGain();
      musicGain.connect(musicAudio.destination);
      audio.resume();
      musicAudio.resume();
    } catch (err) {
      audio = musicAudio = null;
      return;
    }
    // The music takes a moment to synthesise: after the press has been answered.
    setTimeout(() => { if (running) Module._web_audio_allowed(); }, 50);
  }
  function audioClip(name, samples) {
    if (!audio) return;
    const frames = samples.length / 2;
    const buffer = audio.createBuffer(2, Math.max(1, frames), 44100);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    for (let i = 0; i < frames; ++i) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
    }
    buffers.set(name, buffer);
  }
  const voices = new Map();  // voice number -> its gain, while it sounds
  function audioPlay(name, volume, pan, voice) {
    const buffer = buffers.get(name);
    if (!audio || !buffer) return;
    clearTimeout(hush);
    // The first clip after a silence wakes the context (which may be on its way to sleep).
    if (sounding++ === 0 && !document.hidden) audio.resume();
    const source = audio.createBufferSource();
    source.buffer = buffer;
    const gain = audio.createGain();
    gain.gain.value = volume;
    if (voice) voices.set(voice, gain);
    source.onended = () => {
      if (voice) voices.delete(voice);
      if (--sounding === 0) hush = setTimeout(() => audio.suspend(), CLIPS_SLEEP_AFTER_MS);
    };
    let node = source.connect(gain);
    if (audio.createStereoPanner) {
      const panner = audio.createStereoPanner();
      panner.pan.value = Math.max(-1, Math.min(1, pan));
      node = node.connect(panner);
    }
    node.connect(audio.destination);
    source.start();
  }
  // A hidden page (or a game that quit) is silent; a page shown again plays its music on, and its clips
  // wake with the next one.
  function soundOn(on) {
    if (!audio) return;
    if (on) {
      musicAudio.resume();
      if (sounding) audio.resume();
    } else {
      musicAudio.suspend();
      audio.suspend();
    }
  }
  function audioVoiceVolume(voice, volume) {
    const gain = voices.get(voice);
    if (gain) gain.gain.value = volume;
  }
  function audioMusic(name, gain) {
    if (!audio) return;
    musicGain.gain.value = gain;
    if (name === musicName) return;
    if (musicSource) musicSource.stop();
    musicSource = null;
    musicName = name;
    const buffer = buffers.get(name);
    if (!name || !buffer) return;
    musicSource = musicAudio.createBufferSource();
    musicSource.buffer = buffer;
    musicSource.loop = true;
    musicSource.connect(musicGain);
    musicSource.start();
  }

  // ---- Storage ---------------------------------------------------------------------------------------
  function storageWrite(key, text) {
    try {
      localStorage.setItem(key, text);
      return '';
    } catch (err) {
      return `the browser refused to keep it (${err && err.name ? err.name : err})`;
    }
  }
  function storageMove(from, to) {
    try {
      const text = localStorage.getItem(from);
      if (text === null) return false;
      localStorage.setItem(to, text);
      localStorage.removeItem(from);
      return true;
    } catch (err) {
      return false;
    }
  }
  function storageList(prefix) {
    const names = [];
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key && key.startsWith(prefix)) names.push(key.slice(prefix.length));
      }
    } catch (err) { /* storage switched off: a new game */ }
    return names.join('\n');
  }
  function storageRead(key) {
    try {
      return localStorage.getItem(key) || '';
    } catch (err) {
      return '';
    }
  }
  function allocString(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const out = Module._malloc(size);
    Module.stringToUTF8(text, out, size);
    return out;
  }

  // ---- The page's life -------------------------------------------------------------------------------
  function showMessage(text, onTap) {
    message.textContent = text;
    message.style.display = 'flex';
    message.onclick = onTap || null;
  }
  function failed(text) {
    running = false;
    document.body.dataset.state = 'failed';
    showMessage('Attention Span could not start:\n' + text);
    report({status: 'error', error: text});
  }
  function quit(text) {
    running = false;
    schedule(-1);
    document.body.dataset.state = 'quit';
    soundOn(false);
    showMessage(text, () => location.reload());
  }
  function report(fields) {
    if (!scripted) return;
    const out = Object.assign({firstFrameMs: lastFrame === null ? null : Math.round(lastFrame), save: saveAtOpen}, fields);
    result.textContent = JSON.stringify(out);
    result.dataset.status = out.status;
  }
  function scriptDone(error) {
    report({status: error ? 'error' : 'ok', error, shots: Object.keys(shots)});
  }
  function snapshot(name) {
    shots[name] = canvas.toDataURL('image/png');
  }
  // Where an active object of the game is on the page ({x, y, w, h} in CSS pixels, and `on` when it
  // takes presses now; for a control, `press`: where a finger reaches it, which on a touch screen may
  // be more than its box), or null: tools and tests find what to touch with it.
  function locate(name) {
    if (!running) return null;
    const text = Module.ccall('web_locate', 'string', ['string'], [String(name)]);
    if (!text) return null;
    const box = JSON.parse(text), k = outputToCss(), rect = canvas.getBoundingClientRect();
    const css = (b) => ({x: rect.left + b.x * k, y: rect.top + b.y * k, w: b.w * k, h: b.h * k});
    const found = Object.assign(css(box), {on: box.on});
    if (box.press) found.press = css(box.press);
    return found;
  }
  // The name of the control the keys' focus is on ('' for none): tools and tests follow the ring with it.
  function focused() {
    return running ? Module.ccall('web_focused', 'string', [], []) : '';
  }
  // The names of the controls a player could press now (the topmost panel's, else the main screen's).
  function controls() {
    return running ? JSON.parse(Module.ccall('web_controls', 'string', [], [])) : [];
  }
  function openUrl(url) {
    if (!/^(https?|mailto):/i.test(url)) return 0;
    return window.open(url, '_blank', 'noopener') ? 1 : 0;
  }
  function clipboardWrite(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(() => window.prompt('', text));
    } else {
      window.prompt('', text);
    }
  }
  function clipboardRead(promptText) {
    return window.prompt(promptText, '') || '';
  }

  // ---- An app's life: full screen, updates, one tab, storage that stays ------------------------------
  // A short line at the bottom of the page that needs no closing (or offers one button).
  const notice = document.getElementById('notice');
  function showNotice(text, button, onTap) {
    notice.textContent = text;
    if (button) {
      const b = document.createElement('button');
      b.textContent = button;
      notice.appendChild(b);
    }
    notice.onclick = onTap || null;
    notice.style.display = 'flex';
  }

  // A phone's first tap takes the page to full screen (in a browser tab; an installed game already is)
  // and asks to stay in landscape; where that is not allowed, nothing happens.
  let fullScreenAsked = false;
  function goFullScreen() {
    if (fullScreenAsked || scripted) return;
    fullScreenAsked = true;
    const standalone = window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    const root = document.documentElement;
    const lock = () => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape').catch(() => {});
    if (!standalone && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'}).then(lock, () => {});
    } else {
      lock();
    }
  }

  // The offline copy (sw.js). A new version waits until the player taps the notice; the page then
  // saves, lets the new version take over and opens again.
  let updating = false;
  function offerUpdate(worker) {
    showNotice(words('update'), words('updateButton'), () => {
      notice.style.display = 'none';
      updating = true;
      worker.postMessage({type: 'update'});
    });
  }
  if ('serviceWorker' in navigator && !scripted && !params.has('nosw')) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!updating) return;
      if (running) Module._web_pagehide();
      location.reload();
    });
    navigator.serviceWorker.register('sw.js').then((registration) => {
      const watch = (worker) => worker && worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker);
      });
      if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      document.body.dataset.offline = 'registered';
    }).catch((err) => console.warn('no offline copy: ' + err));
  }

  // One tab plays at a time: the game holds a lock while it runs. A second tab says so and offers to
  // play there; the first then saves, stops and lets go, and the second starts from that save.
  const tabs = 'BroadcastChannel' in window ? new BroadcastChannel('attention-span') : null;
  let letGo = null;  // ends the hold on the lock
  function holdLock(waitForIt) {
    if (!navigator.locks || scripted) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('attention-span-game', waitForIt ? {} : {ifAvailable: true}, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => { letGo = release; });
      });
    });
  }
  function releaseLock() {
    if (letGo) letGo();
    letGo = null;
  }
  function playHere() {
    showMessage(words('loading'));
    if (tabs) tabs.postMessage({type: 'take-over'});
    holdLock(true).then(() => {
      message.style.display = 'none';
      if (running) Module._web_stop();
      start();
    });
  }
  function openElsewhere(text) {
    running = false;
    schedule(-1);
    textField(false);
    document.body.dataset.state = 'elsewhere';
    showMessage(text + '\n\n');
    const b = document.createElement('button');
    b.textContent = words('playHere');
    b.className = 'play-here';
    b.style.cssText = 'min-height:48px;min-width:160px;font:600 20px system-ui,sans-serif;border:0;border-radius:24px;background:#8f6cff;color:#fff';
    b.onclick = (e) => { e.stopPropagation(); playHere(); };
    message.appendChild(b);
  }
  if (tabs) {
    tabs.onmessage = (e) => {
      if (!e.data || e.data.type !== 'take-over' || !running) return;
      Module._web_pagehide();  // saves before the other tab reads the storage
      openElsewhere(words('movedAway'));
      releaseLock();
    };
  }

  // Storage like an app's: asked to stay (a browser may otherwise clear it when space runs short), and
  // the game saved whenever the page may be put away: hidden, frozen, or left.
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then((kept) => (kept ? true : navigator.storage.persist()))
      .then((kept) => { document.body.dataset.storagePersisted = kept ? 'yes' : 'no'; }, () => {});
  }
  document.addEventListener('visibilitychange', () => {
    if (!running) return;
    Module._web_visibility(document.hidden ? 0 : 1);
    soundOn(!document.hidden);
    soon();
  });
  document.addEventListener('freeze', () => {
    if (running) Module._web_visibility(0);
  });
  document.addEventListener('resume', () => {
    if (running) {
      Module._web_visibility(1);
      soon();
    }
  });
  window.addEventListener('pagehide', (e) => {
    if (running) Module._web_pagehide();
    // A page kept in the back-forward cache lets go of the game, so another tab may play meanwhile.
    if (e.persisted) releaseLock();
  });
  // Back from the back-forward cache: the game left when the page did, so it starts again from its
  // save (which pays the time away), unless another tab plays now.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted || !running) return;
    holdLock(false).then((mine) => {
      if (!mine) {
        openElsewhere(words('elsewhere'));
        return;
      }
      Module._web_stop();
      document.body.dataset.resumes = (Number(document.body.dataset.resumes) || 0) + 1;
      start();
    });
  });
  window.addEventListener('resize', resize);

  // The first screen's bar: the program and its content (most of the bytes), the pictures, the faces.
  const splashFill = document.querySelector('#splash .fill');
  const splashNote = document.querySelector('#splash .note');
  if (splashNote) splashNote.textContent = words('loading');
  const turnText = document.querySelector('#turn .text');
  if (turnText) turnText.textContent = words('turn');
  const loaded = {program: 0, data: 0, art: 0, fonts: 0};
  const WEIGHTS = {program: 0.6, data: 0.2, art: 0.12, fonts: 0.08};
  function progress(part, share) {
    loaded[part] = Math.max(loaded[part], Math.min(1, share));
    let done = 0;
    for (const k in WEIGHTS) done += WEIGHTS[k] * loaded[k];
    if (splashFill) splashFill.style.width = Math.max(4, Math.round(done * 100)) + '%';
  }
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) progress('data', Number(m[1]) / Math.max(1, Number(m[2])));
  };
  artTexts.then(() => progress('art', 1));

  // The game starts once its program, its content and its two text faces are ready.
  const fontsReady = Promise.all([document.fonts.load(font(40, false, false)), document.fonts.load(font(40, true, false))])
    .catch(() => null);
  fontsReady.then(() => progress('fonts', 1));
  const programReady = new Promise((resolve) => {
    Module.onRuntimeInitialized = () => {
      progress('program', 1);
      progress('data', 1);
      resolve();
    };
  });
  Module.printErr = (text) => console.warn(text);
  Module.onAbort = (what) => failed(String(what));
  function start() {
    running = true;
    acted = false;
    const code = Module.ccall('web_start', 'number', ['string', 'string', 'number', 'number', 'number', 'number'],
                              [params.get('script') || '', params.get('clock') || '', canvas.width, canvas.height,
                               Math.round(cssW), Math.round(cssH)]);
    if (code !== 0) {
      running = false;
      return;
    }
    sendSafeArea();
    soon();
  }

  // Leaving a page saves the game, and the browser may finish that write after the next page has read
  // the storage (a reload, or a second visit right after the first). Until the player acts, a save or
  // settings file written by another page starts the game again from the storage, so the next save
  // cannot put the older game back over the newer one. Once the player has acted, this page's game is
  // the one that counts.
  let restartPending = false;
  window.addEventListener('storage', (e) => {
    if (!running || acted || scripted || restartPending || e.storageArea !== localStorage) return;
    if (e.key !== null && !e.key.startsWith('attention-span:')) return;
    restartPending = true;
    setTimeout(() => {  // one restart for the several keys one save may write
      restartPending = false;
      if (!running || acted) return;
      running = false;
      schedule(-1);
      textField(false);
      Module._web_stop();
      document.body.dataset.restarts = (Number(document.body.dataset.restarts) || 0) + 1;
      start();
    }, 0);
  });

  Promise.all([fontsReady, programReady]).then(() => holdLock(false)).then((mine) => {
    document.documentElement.lang = pageLanguage();
    document.fonts.addEventListener('loadingdone', () => { Module._web_fonts_changed(); redrawSoon(); });
    resize();
    if (!scripted) history.pushState({game: true}, '');
    if (!mine) {
      openElsewhere(words('elsewhere'));
      return;
    }
    start();
    askToKeepStorage();
    canvas.focus();
  });

  return {draw, text, pictureSize, measureText, fontMetrics, textField, snapshot, locate, focused, controls, openUrl, clipboardWrite, clipboardRead, quit, scriptDone, failed,
          audioClip, audioPlay, audioVoiceVolume, audioMusic, storageWrite, storageMove, storageList, storageRead, allocString,
          shots};
})();
