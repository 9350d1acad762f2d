#pragma once
// A parsed, validated, immutable template: the object tree of one JSON file under the resource root.
// Build one with TemplateLoader (or Resources::Load); instantiate it with engine::Instantiate.
// Repeat blocks are expanded when the file is parsed, so an instance is a plain walk of the tree.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

// One authored field value of a component, kept raw until instantiation.
struct TemplateFieldValue {
    const FieldInfo* field = nullptr;
    Value value;
    std::string jsonPath;  // "/children/2/components/0/Speed", for errors at instantiation
};

struct TemplateComponent {
    std::string type;
    const TypeInfo* info = nullptr;
    bool enabled = true;
    bool setsEnabled = false;      // "enabled" was authored (overrides of a nested component)
    bool overridesNested = false;  // sets fields of the nested template's component of this type
    std::vector<TemplateFieldValue> fields;
    std::string jsonPath;
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees, applied z, x, y
    Vec3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;  // for a nested instance: overrides and additions
    std::vector<TemplateNode> children;         // for a nested instance: appended after its own children
    TemplateRef nested;                         // set when this node is an instance of another template
    std::string jsonPath;
    bool repeatCopy = false;  // a copy made by a repeat block after the first (checked once, as the first)
};

class Template {
public:
    Template(std::string file, std::string resourcePath, TemplateNode root, size_t objectCount)
        : _file(std::move(file)),
          _resourcePath(std::move(resourcePath)),
          _root(std::move(root)),
          _objectCount(objectCount) {}

    // The file as named in errors ("content/levels/level1.json").
    const std::string& File() const { return _file; }
    // The resource path it was loaded by ("levels/level1"); empty when parsed from text.
    const std::string& ResourcePath() const { return _resourcePath; }
    const TemplateNode& Root() const { return _root; }
    // Objects one instance creates, nested templates included.
    size_t ObjectCount() const { return _objectCount; }

private:
    std::string _file;
    std::string _resourcePath;
    TemplateNode _root;
    size_t _objectCount;
};

}  // namespace engine
