#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Reads content/scene.json: one JSON object keyed by scene object name; each object holds one entry per
// component, each component its fields by their code names:
//
//   { "ShopItem3": { "ShopItem": { "itemIndex": 3, "BuyCost": 250.0, "maxLevel": 100 } } }
//
// Every problem is collected as one line naming the file, the object, the component and the field
// ("content/scene.json: ShopItem3.ShopItem.BuyCost: expected a number, got text"); the scene is not
// built while there are any.
class ContentReader {
  public:
    ContentReader();
    ~ContentReader();
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    // Loads the file; false (with a problem recorded) when it is missing or not a JSON object.
    bool Load(const std::filesystem::path& file);
    // Loads from text, for tests; fileName appears in the messages.
    bool LoadText(const std::string& text, const std::string& fileName);

    bool HasObject(const std::string& object) const;
    bool HasComponent(const std::string& object, const std::string& component) const;
    // Object names that start with prefix, in file order (e.g. every "ShopItem…").
    std::vector<std::string> ObjectsStartingWith(const std::string& prefix) const;

    // The fields of one component of one object. A missing object or component is one problem; each
    // Read of a missing or mistyped field is one problem and leaves the target unchanged. Optional
    // reads accept absence.
    class Fields {
      public:
        Fields& Read(const char* field, double& value);
        Fields& Read(const char* field, float& value);
        Fields& Read(const char* field, int32_t& value);
        Fields& Read(const char* field, int64_t& value);
        Fields& Read(const char* field, bool& value);
        Fields& Read(const char* field, std::string& value);
        Fields& Read(const char* field, std::vector<double>& value);
        Fields& Read(const char* field, std::vector<float>& value);
        Fields& Read(const char* field, std::vector<int32_t>& value);
        Fields& Read(const char* field, std::vector<std::string>& value);
        // An index into the record's 25-long arrays: a whole number 0..24.
        Fields& ReadIndex(const char* field, int32_t& value, int32_t limit = 25);
        // Reads only when present.
        template <typename T>
        Fields& Optional(const char* field, T& value) {
            if (Has(field)) Read(field, value);
            return *this;
        }
        // A list that must hold at least minimum entries.
        template <typename T>
        Fields& ReadAtLeast(const char* field, std::vector<T>& value, size_t minimum) {
            Read(field, value);
            if (value.size() < minimum)
                Problem(field, "needs at least " + std::to_string(minimum) + " entries");
            return *this;
        }
        bool Has(const char* field) const;
        bool ok() const { return ok_; }

      private:
        friend class ContentReader;
        Fields(ContentReader& reader, std::string object, std::string component, const void* json);
        void Problem(const char* field, const std::string& what);
        const void* Find(const char* field);
        ContentReader& reader_;
        std::string object_, component_;
        const void* json_;  // the component's JSON object, or null
        bool ok_ = true;
    };
    Fields Component(const std::string& object, const std::string& component);

    // Records a problem found elsewhere (for cross-field checks).
    void AddProblem(const std::string& object, const std::string& what);
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    struct Data;
    std::unique_ptr<Data> data_;
    std::string fileName_;
    std::vector<std::string> problems_;
};
