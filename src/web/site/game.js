// The page's half of the browser build: the canvas, pictures, text, the text field, sound, the browser's
// storage and the page's life. The game itself (attention-span.js / .wasm) says what to draw through
// AS.draw and hears the player through the web_* functions.
'use strict';

var Module = {};

const AS = (() => {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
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

  // ---- Time ------------------------------------------------------------------------------------------
  // The game says when it next wants to run; nothing runs in between.
  // (Timers, not animation frames: those stop in pages the browser does not paint, such as a
  // headless one, and the game runs there too.)
  function schedule(seconds) {
    clearTimeout(timer);
    timer = 0;
    if (!running || seconds < 0) return;
    timer = setTimeout(tick, Math.max(0, seconds * 1000));
  }
  function tick() {
    timer = 0;
    if (running) schedule(Module._web_tick());
  }
  function soon() {
    if (running) schedule(0);
  }

  // ---- Layout ----------------------------------------------------------------------------------------
  // The game is 16:9, as large as the page allows, with bars on the longer sides.
  function resize() {
    const vw = window.innerWidth, vh = window.innerHeight;
    cssW = Math.max(1, Math.min(vw, vh * 16 / 9));
    cssH = Math.max(1, cssW * 9 / 16);
    const dpr = window.devicePixelRatio || 1;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.width = Math.max(1, Math.round(cssW * dpr));
    canvas.height = Math.max(1, Math.round(cssH * dpr));
    rasters.clear();
    if (running) {
      Module._web_resize(canvas.width, canvas.height, Math.round(cssW), Math.round(cssH));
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
    if (rasters.size > RASTER_LIMIT) rasters.delete(rasters.keys().next().value);
    return r;
  }

  const isWhite = (c) => c[0] >= 0.999 && c[1] >= 0.999 && c[2] >= 0.999;
  const rgb = (c) => `rgb(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)})`;

  // The picture at w x h pixels with its tint multiplied in (alpha is applied when drawn).
  function raster(entry, name, w, h, c) {
    w = Math.max(1, Math.round(w));
    h = Math.max(1, Math.round(h));
    const tint = isWhite(c) ? '' : rgb(c);
    return remember(`${name}|${w}|${h}|${tint}`, () => {
      const r = document.createElement('canvas');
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
      return r;
    });
  }

  function drawRotated(item, draw) {
    const [x, y, w, h] = item.r;
    if (!item.rot && !item.fx) {
      draw(x, y, w, h);
      return;
    }
    ctx.save();
    ctx.translate(x + w / 2, y + h / 2);
    if (item.rot) ctx.rotate(item.rot * Math.PI / 180);
    if (item.fx) ctx.scale(-1, 1);
    draw(-w / 2, -h / 2, w, h);
    ctx.restore();
  }

  function drawDot(item) {
    const [x, y, w, h] = item.r;
    const g = ctx.createRadialGradient(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, Math.max(w, h) / 2);
    g.addColorStop(0, rgb(item.c));
    g.addColorStop(1, 'rgba(255,255,255,0)');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.arc(x + w / 2, y + h / 2, Math.max(w, h) / 2, 0, 2 * Math.PI);
    ctx.fill();
  }

  let pictureMissing = false;  // a picture of the frame being drawn is still on its way
  function drawPicture(item, scale) {
    const entry = picture(item.n);
    if (entry.state === 'loading') pictureMissing = true;
    if (entry.state !== 'ready') {
      if (entry.state === 'missing' && item.dot) drawDot(item);
      return;
    }
    const [x, y, w, h] = item.r;
    const [restW, restH] = item.rest;
    if (item.sl) {
      drawSliced(item, entry, scale, item.sl);
      return;
    }
    if (!item.fill) {
      const s = Math.min(w / entry.w, h / entry.h);
      const rs = Math.min(Math.max(1, restW) / entry.w, Math.max(1, restH) / entry.h);
      const r = raster(entry, item.n, entry.w * rs, entry.h * rs, item.c);
      const dw = entry.w * s, dh = entry.h * s;
      drawRotated({...item, r: [x + (w - dw) / 2, y + (h - dh) / 2, dw, dh]}, (px, py, pw, ph) => {
        if (!item.rot && Math.abs(r.width - pw) < 1.5 && Math.abs(r.height - ph) < 1.5) {
          ctx.drawImage(r, Math.round(px + (pw - r.width) / 2), Math.round(py + (ph - r.height) / 2));
        } else {
          ctx.drawImage(r, px, py, pw, ph);
        }
      });
      return;
    }
    const mismatch = (w / h) / (entry.w / entry.h);
    if (mismatch < 1.15 && mismatch > 1 / 1.15) {
      const c = Math.max(restW / entry.w, restH / entry.h);
      const r = raster(entry, item.n, entry.w * c, entry.h * c, item.c);
      drawRotated(item, (px, py, pw, ph) => ctx.drawImage(r, px, py, pw, ph));
      return;
    }
    const border = 0.3 * Math.min(entry.w, entry.h);
    drawSliced(item, entry, scale, [border, border, border, border, false]);
  }

  // Stretchable art: the borders keep their size, the middle stretches.
  function drawSliced(item, entry, scale, [bl, br, bt, bb, fullHeight]) {
    const [x, y, w, h] = item.r;
    const restW = Math.max(1, item.rest[0]), restH = Math.max(1, item.rest[1]);
    let s = fullHeight ? restH / entry.h : scale;
    if (bl + br > 0) s = Math.min(s, restW / (bl + br));
    if (!fullHeight && bt + bb > 0) s = Math.min(s, restH / (bt + bb));
    const r = raster(entry, item.n, entry.w * s, entry.h * s, item.c);
    const k = r.width / entry.w;
    const px = (units, limit) => Math.min(Math.max(Math.round(units * k), 0), limit);
    const left = px(bl, Math.floor(r.width / 2)), right = px(br, r.width - left - 1);
    const top = fullHeight ? 0 : px(bt, Math.floor(r.height / 2));
    const bottom = fullHeight ? 0 : px(bb, r.height - top - 1);
    const sx = w / restW, sy = h / restH;
    let dl = left * sx, dr = right * sx, dt = top * sy, db = bottom * sy;
    if (dl + dr > w) { const f = w / (dl + dr); dl *= f; dr *= f; }
    if (dt + db > h) { const f = h / (dt + db); dt *= f; db *= f; }
    const srcX = [0, left, r.width - right, r.width], srcY = [0, top, r.height - bottom, r.height];
    const dstX = [Math.round(x), Math.round(x + dl), Math.round(x + w - dr), Math.round(x + w)];
    const dstY = [Math.round(y), Math.round(y + dt), Math.round(y + h - db), Math.round(y + h)];
    for (let row = 0; row < 3; ++row) {
      for (let col = 0; col < 3; ++col) {
        const fw = srcX[col + 1] - srcX[col], fh = srcY[row + 1] - srcY[row];
        const tw = dstX[col + 1] - dstX[col], th = dstY[row + 1] - dstY[row];
        if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) continue;
        ctx.drawImage(r, srcX[col], srcY[row], fw, fh, dstX[col], dstY[row], tw, th);
      }
    }
  }

  function drawBox(item) {
    const [x, y, w, h] = item.r;
    ctx.fillStyle = rgb(item.c);
    if (!item.cr) {
      ctx.fillRect(x, y, w, h);
      return;
    }
    const radius = Math.min(item.cr, w / 2, h / 2);
    ctx.beginPath();
    ctx.moveTo(x + radius, y);
    ctx.arcTo(x + w, y, x + w, y + h, radius);
    ctx.arcTo(x + w, y + h, x, y + h, radius);
    ctx.arcTo(x, y + h, x, y, radius);
    ctx.arcTo(x, y, x + w, y, radius);
    ctx.closePath();
    ctx.fill();
  }

  // ---- Text ------------------------------------------------------------------------------------------
  // Labels are laid out as the desktop lays them out: lines break at spaces (inside a word only when it
  // is longer than the line), best fit shrinks the font until the text fits without breaking a word.
  const widths = new Map();
  const ASCENT = 0.928, LINE = 1.164;  // DejaVu Sans, in ems

  function font(px, bold, italic) {
    return `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${px}px ${FONTS}`;
  }
  function measure(f, text) {
    const key = f + '\u0000' + text;
    let w = widths.get(key);
    if (w === undefined) {
      ctx.font = f;
      w = ctx.measureText(text).width;
      if (widths.size > 20000) widths.clear();
      widths.set(key, w);
    }
    return w;
  }

  function layout(item, size, scale, maxWidth) {
    const lines = [];
    let line = {pieces: [], width: 0, px: 0};
    let x = 0, pendingSpace = 0, brokeWord = false;
    let word = [];  // pieces of the word being read
    const pxOf = (runSize) => Math.max(1, Math.round((runSize || item.fs) * size / item.fs * scale));
    const endLine = (px) => {
      line.px = Math.max(line.px, px);
      lines.push(line);
      line = {pieces: [], width: 0, px: 0};
      x = 0;
      pendingSpace = 0;
    };
    const append = (piece) => {
      piece.x = x;
      x += piece.w;
      line.width = x;
      line.px = Math.max(line.px, piece.px);
      line.pieces.push(piece);
    };
    const placeWord = () => {
      if (!word.length) return;
      const width = word.reduce((sum, p) => sum + p.w, 0);
      if (item.wrap && line.pieces.length && x + pendingSpace + width > maxWidth) endLine(word[0].px);
      x += pendingSpace;
      pendingSpace = 0;
      if (!item.wrap || x + width <= maxWidth) {
        word.forEach(append);
      } else {
        // Too long for a line of its own: cut between characters, at least one per line.
        brokeWord = true;
        for (const p of word) {
          let chunk = '';
          for (const ch of Array.from(p.text)) {
            const next = chunk + ch;
            if (chunk && x + measure(p.font, next) > maxWidth) {
              append({...p, text: chunk, w: measure(p.font, chunk)});
              endLine(p.px);
              chunk = ch;
            } else {
              chunk = next;
            }
          }
          if (chunk) append({...p, text: chunk, w: measure(p.font, chunk)});
        }
      }
      word = [];
    };
    let lastPx = pxOf(0);
    for (const [text, bold, italic, color, runSize] of item.runs) {
      const px = pxOf(runSize);
      lastPx = px;
      const f = font(px, bold || item.b, italic || item.i);
      const parts = text.replace(/\r/g, '').split(/(\n|[ \t\u3000])/);
      for (const part of parts) {
        if (part === '') continue;
        if (part === '\n') {
          placeWord();
          endLine(px);
        } else if (part === ' ' || part === '\t' || part === '\u3000') {
          placeWord();
          const s = part === '\t' ? '    ' : ' ';
          if (line.pieces.length || x > 0) pendingSpace += measure(f, s);
          else pendingSpace += measure(f, s);
        } else {
          word.push({text: part, font: f, px, color, w: measure(f, part)});
        }
      }
    }
    placeWord();
    if (item.runs.length) endLine(lastPx);
    let width = 0, height = 0;
    for (const l of lines) {
      width = Math.max(width, l.width);
      l.height = Math.round(l.px * LINE);
      l.ascent = Math.round(l.px * ASCENT);
      height += l.height;
    }
    return {lines, width, height, brokeWord};
  }

  function arrange(item, scale) {
    const boxW = Math.round(item.box[0] * scale), boxH = Math.round(item.box[1] * scale);
    const fits = (a) => !a.brokeWord && a.width <= boxW && a.height <= boxH;
    let out = layout(item, item.fs, scale, boxW);
    if (item.fit && !fits(out)) {
      let low = Math.min(Math.max(item.min, 1), item.fs), high = item.fs - 1, best = null;
      while (low <= high) {
        const mid = low + Math.floor((high - low) / 2);
        const trial = layout(item, mid, scale, boxW);
        if (fits(trial)) {
          best = trial;
          low = mid + 1;
        } else {
          high = mid - 1;
        }
      }
      out = best || layout(item, Math.min(Math.max(item.min, 1), item.fs), scale, boxW);
    }
    return {out, boxW, boxH};
  }

  function drawLabel(item, scale) {
    const [x, y, w, h] = item.r;
    const {out, boxW, boxH} = arrange(item, scale);
    const sx = w / Math.max(1e-3, item.box[0] * scale), sy = h / Math.max(1e-3, item.box[1] * scale);
    const horizontal = item.al % 3, vertical = Math.floor(item.al / 3);
    const align = (box, content, mode) => (mode === 1 ? Math.trunc((box - content) / 2) : mode === 2 ? box - content : 0);
    const alpha = item.c[3];
    ctx.save();
    ctx.translate(x, y);
    ctx.scale(sx, sy);
    ctx.textBaseline = 'alphabetic';
    if (item.ol) {
      // The ring around the letters first, under every piece: a stroke twice its width, centred on
      // the letters' edges.
      ctx.lineJoin = 'round';
      ctx.lineWidth = 2 * item.ol[0] * scale;
      ctx.strokeStyle = rgb(item.ol.slice(1));
      ctx.globalAlpha = alpha * item.ol[4];
      let ringTop = align(boxH, out.height, vertical);
      for (const line of out.lines) {
        const left = align(boxW, line.width, horizontal);
        for (const p of line.pieces) {
          ctx.font = p.font;
          ctx.strokeText(p.text, left + p.x, ringTop + line.ascent);
        }
        ringTop += line.height;
      }
    }
    let top = align(boxH, out.height, vertical);
    for (const line of out.lines) {
      const left = align(boxW, line.width, horizontal);
      for (const p of line.pieces) {
        ctx.font = p.font;
        if (p.color) {
          const a = parseInt(p.color.slice(7, 9), 16) / 255;
          ctx.globalAlpha = alpha * a;
          ctx.fillStyle = p.color.slice(0, 7);
        } else {
          ctx.globalAlpha = alpha;
          ctx.fillStyle = rgb(item.c);
        }
        ctx.fillText(p.text, left + p.x, top + line.ascent);
      }
      top += line.height;
    }
    ctx.restore();
    ctx.globalAlpha = 1;
    if (item.caret) {
      const textWidth = item.caret === 2 ? 0 : out.width * sx;
      const height = h * 0.6;
      ctx.globalAlpha = alpha;
      ctx.fillStyle = `rgb(${CARET.join(',')})`;
      ctx.fillRect(x + textWidth + 1, y + (h - height) / 2, Math.max(2, 3 * scale * sx), height);
      ctx.globalAlpha = 1;
    }
  }

  // ---- The frame -------------------------------------------------------------------------------------
  function draw(json) {
    const frame = JSON.parse(json);
    const scale = frame.scale;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = rgb(frame.bg);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    let clip = null;
    pictureMissing = false;
    for (const item of frame.items) {
      const wanted = item.clip ? item.clip.map(Math.round).join(',') : null;
      if (wanted !== clip) {
        if (clip) ctx.restore();
        clip = wanted;
        if (clip) {
          ctx.save();
          ctx.beginPath();
          ctx.rect(...item.clip.map(Math.round));
          ctx.clip();
        }
      }
      ctx.globalAlpha = Math.min(1, Math.max(0, item.c[3]));
      if (item.k === 'p') drawPicture(item, scale);
      else if (item.k === 'b') drawBox(item);
      else drawLabel(item, scale);
      ctx.globalAlpha = 1;
    }
    if (clip) ctx.restore();
    if (lastFrame === null) {
      lastFrame = performance.now();
      document.body.dataset.firstFrameMs = lastFrame.toFixed(0);
    }
    // The first frame drawn with every one of its pictures (the first one may wait for some).
    if (!pictureMissing && !document.body.dataset.wholeFrameMs) {
      document.body.dataset.wholeFrameMs = performance.now().toFixed(0);
    }
  }

  // ---- The text field --------------------------------------------------------------------------------
  // A real input over the game's field, so phones show their keyboard.
  let fieldShown = false;
  function textField(show, x, y, w, h, text, limit) {
    fieldShown = !!show;
    if (!show) {
      field.style.display = 'none';
      if (document.activeElement === field) field.blur();
      return;
    }
    const k = outputToCss();
    const rect = canvas.getBoundingClientRect();
    field.style.left = rect.left + x * k + 'px';
    field.style.top = rect.top + y * k + 'px';
    field.style.width = w * k + 'px';
    field.style.height = h * k + 'px';
    field.style.fontSize = Math.max(12, h * k * 0.5) + 'px';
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
  window.addEventListener('keydown', (e) => {
    if (!running || e.target === field) return;
    if (e.key === 'Escape') {
      e.preventDefault();
      acted = true;
      Module._web_key(0);
      soon();
    }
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
  let audio = null, musicGain = null, musicSource = null, musicName = '';
  const buffers = new Map();
  function startAudio() {
    if (audioStarted) return;
    audioStarted = true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
      musicGain = audio.createGain();
      musicGain.connect(audio.destination);
      audio.resume();
    } catch (err) {
      audio = null;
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
    const source = audio.createBufferSource();
    source.buffer = buffer;
    const gain = audio.createGain();
    gain.gain.value = volume;
    if (voice) {
      voices.set(voice, gain);
      source.onended = () => voices.delete(voice);
    }
    let node = source.connect(gain);
    if (audio.createStereoPanner) {
      const panner = audio.createStereoPanner();
      panner.pan.value = Math.max(-1, Math.min(1, pan));
      node = node.connect(panner);
    }
    node.connect(audio.destination);
    source.start();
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
    musicSource = audio.createBufferSource();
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
    if (audio) audio.suspend();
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
  // takes presses now), or null: tools and tests find what to touch with it.
  function locate(name) {
    if (!running) return null;
    const text = Module.ccall('web_locate', 'string', ['string'], [String(name)]);
    if (!text) return null;
    const box = JSON.parse(text), k = outputToCss(), rect = canvas.getBoundingClientRect();
    return {x: rect.left + box.x * k, y: rect.top + box.y * k, w: box.w * k, h: box.h * k, on: box.on};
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

  document.addEventListener('visibilitychange', () => {
    if (!running) return;
    Module._web_visibility(document.hidden ? 0 : 1);
    if (audio) document.hidden ? audio.suspend() : audio.resume();
    soon();
  });
  window.addEventListener('pagehide', () => {
    if (running) Module._web_pagehide();
  });
  window.addEventListener('resize', resize);

  // The game starts once its program, its content and its two text faces are ready.
  const fontsReady = Promise.all([document.fonts.load(font(40, false, false)), document.fonts.load(font(40, true, false))])
    .catch(() => null);
  const programReady = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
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

  Promise.all([fontsReady, programReady]).then(() => {
    const lang = (navigator.language || 'en').toLowerCase();
    document.documentElement.lang = lang.startsWith('pl') ? 'pl' : 'en';
    document.fonts.addEventListener('loadingdone', () => { widths.clear(); redrawSoon(); });
    resize();
    if (!scripted) history.pushState({game: true}, '');
    start();
    canvas.focus();
  });

  return {draw, textField, snapshot, locate, openUrl, clipboardWrite, clipboardRead, quit, scriptDone, failed,
          audioClip, audioPlay, audioVoiceVolume, audioMusic, storageWrite, storageMove, storageList, storageRead, allocString,
          shots};
})();
