/*
 * Parses the content JSON, indexes its top-level objects by name and hands out Fields, a cursor
 * over one component. A read goes through Find, which looks the field up, then a Convert overload,
 * which checks type and range, and only then is the caller's variable assigned. Failures don't
 * throw to the caller: they become lines in one shared problem list that grows across loads, while
 * the cursor's own flag tells whether that component was read without fault. A load has to come
 * before the lookups.
 */
#include "scene/ContentReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <unordered_map>

using nlohmann::ordered_json;

// The index borrows from root: its keys view root's key strings and its values point at root's
// elements. Replacing or changing root leaves them dangling, so the two must be renewed together.
struct ContentReader::Data {
    ordered_json root = ordered_json::object();
    // The root's objects by name: the builders ask for a few hundred of them.
    std::unordered_map<std::string_view, const ordered_json*> objects;
    const ordered_json* Object(const std::string& name) const {
        auto found = objects.find(name);
        return found == objects.end() ? nullptr : found->second;
    }
};

namespace {

// The header keeps JSON pointers as const void* so that its includers don't need the JSON library.
// Only pointers to ordered_json may be passed here.
const ordered_json* AsJson(const void* p) {
    return static_cast<const ordered_json*>(p);
}

std::string TypeName(const ordered_json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "text";
    if (v.is_array()) return "a list";
    return "an object";
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete Data type to
// delete it, and the header only declares it.
ContentReader::ContentReader() : data_(std::make_unique<Data>()) {}
ContentReader::~ContentReader() = default;

bool ContentReader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fileName_ = file.string();
        problems_.push_back(fileName_ + ": cannot open the file");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

bool ContentReader::LoadText(const std::string& text, const std::string& fileName) {
    fileName_ = fileName;
    // Cleared before parsing, since the assignment to root destroys the strings and values that
    // the old entries refer to.
    data_->objects.clear();
    try {
        data_->root = ordered_json::parse(text);
    } catch (const std::exception& e) {
        problems_.push_back(fileName_ + ": not valid JSON: " + e.what());
        // A failed parse leaves the previous root in place. Emptying it keeps ObjectsStartingWith,
        // which walks root, in agreement with the already cleared index.
        data_->root = ordered_json::object();
        return false;
    }
    if (!data_->root.is_object()) {
        problems_.push_back(fileName_ + ": the top level must be an object of scene objects");
        data_->root = ordered_json::object();
        return false;
    }
    // Runs after root has its final value, because the index stores addresses inside it.
    for (auto& [name, value] : data_->root.items()) data_->objects.emplace(name, &value);
    return true;
}

bool ContentReader::HasObject(const std::string& object) const {
    return data_->Object(object) != nullptr;
}

bool ContentReader::HasComponent(const std::string& object, const std::string& component) const {
    const ordered_json* found = data_->Object(object);
    return found && found->is_object() && found->contains(component);
}

std::vector<std::string> ContentReader::ObjectsStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (auto& [name, value] : data_->root.items()) {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

ContentReader::Fields ContentReader::Component(const std::string& object, const std::string& component) {
    const ordered_json* found = nullptr;
    const ordered_json* it = data_->Object(object);
    if (!it) {
        AddProblem(object, "missing object");
    } else if (!it->is_object()) {
        AddProblem(object, "must be an object of components");
    } else {
        auto c = it->find(component);
        if (c == it->end()) {
            AddProblem(object + "." + component, "missing component");
        } else if (!c->is_object()) {
            AddProblem(object + "." + component, "must be an object of fields");
        } else {
            found = &*c;
        }
    }
    // Fields is returned even when nothing was found. Its null pointer makes later reads do
    // nothing, so callers can chain them without checking first, and ok() is already false. It
    // refers to this reader and to root's elements, so it must not be used after another load or
    // after the reader is gone.
    Fields fields(*this, object, component, found);
    if (!found) fields.ok_ = false;
    return fields;
}

void ContentReader::AddProblem(const std::string& where, const std::string& what) {
    problems_.push_back(fileName_ + ": " + where + ": " + what);
}

ContentReader::Fields::Fields(ContentReader& reader, std::string object, std::string component,
                              const void* json)
    : reader_(reader), object_(std::move(object)), component_(std::move(component)), json_(json) {}

void ContentReader::Fields::Problem(const char* field, const std::string& what) {
    // Nothing sets this back to true, so one bad field marks the whole component for the rest of
    // the cursor's life.
    ok_ = false;
    reader_.AddProblem(object_ + "." + component_ + "." + field, what);
}

bool ContentReader::Fields::Has(const char* field) const {
    // Also false when the component itself is missing, which lets Optional pass silently.
    return json_ && AsJson(json_)->contains(field);
}

const void* ContentReader::Fields::Find(const char* field) {
    if (!json_) return nullptr;  // the missing component was reported once
    auto it = AsJson(json_)->find(field);
    if (it == AsJson(json_)->end()) {
        Problem(field, "missing field");
        return nullptr;
    }
    return &*it;
}

namespace {

// Converts one JSON value; an empty string means it fit.
std::string Convert(const ordered_json& v, double& out) {
    if (!v.is_number()) return "expected a number, got " + TypeName(v);
    out = v.get<double>();
    return "";
}
std::string Convert(const ordered_json& v, float& out) {
    double d;
    if (auto e = Convert(v, d); !e.empty()) return e;
    // Checked before the cast, because converting a double beyond the float range is undefined.
    // For example, 1e39 is refused, as the largest float is about 3.4e38.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return "too large for a single-precision number";
    out = static_cast<float>(d);
    return "";
}
std::string Convert(const ordered_json& v, int64_t& out) {
    // A whole number above the signed range is kept unsigned by the parser: it must not wrap.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        return v.dump() + " is out of the 64-bit range";
    // True for signed and unsigned integers alike. The way the number is written decides: 5 is
    // accepted, while 5.0 is parsed as a float and refused below.
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return "";
    }
    if (v.is_number_float()) return "expected a whole number, got " + v.dump();
    return "expected a whole number, got " + TypeName(v);
}
std::string Convert(const ordered_json& v, int32_t& out) {
    int64_t wide;
    if (auto e = Convert(v, wide); !e.empty()) return e;
    // Reading through 64 bits first lets 2147483648 be reported as out of range instead of
    // wrapping to a negative number.
    if (wide < INT32_MIN || wide > INT32_MAX) return std::to_string(wide) + " is out of the 32-bit range";
    out = static_cast<int32_t>(wide);
    return "";
}
std::string Convert(const ordered_json& v, bool& out) {
    if (!v.is_boolean()) return "expected true or false, got " + TypeName(v);
    out = v.get<bool>();
    return "";
}
std::string Convert(const ordered_json& v, std::string& out) {
    if (!v.is_string()) return "expected text, got " + TypeName(v);
    out = v.get<std::string>();
    return "";
}
// Stays below the scalar overloads: the call for each entry finds only the Convert functions
// declared before this template.
template <typename T>
std::string Convert(const ordered_json& v, std::vector<T>& out) {
    if (!v.is_array()) return "expected a list, got " + TypeName(v);
    // Entries go into a separate list, so a bad one leaves out untouched. For [1, 2, "x"] read as
    // numbers the error begins with "entry 2", counted from 0.
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (auto e = Convert(v[i], items[i]); !e.empty()) return "entry " + std::to_string(i) + ": " + e;
    }
    out = std::move(items);
    return "";
}

template <typename T>
void ReadInto(ContentReader::Fields& fields, const void* found, const char* field, T& value,
              const std::function<void(const char*, const std::string&)>& problem) {
    if (!found) return;
    // Conversion works on a copy, so the caller's default survives a failure.
    T converted = value;
    std::string error = Convert(*AsJson(found), converted);
    if (error.empty()) {
        value = std::move(converted);
    } else {
        problem(field, error);
    }
    (void)fields;
}

}  // namespace

// Problem is private to Fields and ReadInto is a free function, so the generated member passes it
// a lambda that can make the call.
#define AS_CONTENT_READ(Type)                                                            \
    ContentReader::Fields& ContentReader::Fields::Read(const char* field, Type& value) { \
        ReadInto(*this, Find(field), field, value,                                       \
                 [this](const char* f, const std::string& what) { Problem(f, what); });  \
        return *this;                                                                    \
    }
// One line for each Read overload declared in the header. A new type needs its declaration there,
// a Convert above and a line here.
AS_CONTENT_READ(double)
AS_CONTENT_READ(float)
AS_CONTENT_READ(int32_t)
AS_CONTENT_READ(int64_t)
AS_CONTENT_READ(bool)
AS_CONTENT_READ(std::string)
AS_CONTENT_READ(std::vector<double>)
AS_CONTENT_READ(std::vector<float>)
AS_CONTENT_READ(std::vector<int32_t>)
AS_CONTENT_READ(std::vector<std::string>)
#undef AS_CONTENT_READ

ContentReader::Fields& ContentReader::Fields::ReadIndex(const char* field, int32_t& value, int32_t limit) {
    int32_t index = value;
    const void* found = Find(field);
    if (!found) return *this;
    std::string error = Convert(*AsJson(found), index);
    if (!error.empty()) {
        Problem(field, error);
    } else if (index < 0 || index >= limit) {
        // The limit itself is excluded: with the default of 25, index 24 is stored, while 25 and
        // -1 are reported and value keeps what it had.
        Problem(field, "index " + std::to_string(index) + " is outside 0.." + std::to_string(limit - 1));
    } else {
        value = index;
    }
    return *this;
}
