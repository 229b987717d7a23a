#pragma once
// Run-time class information and dynamic creation by class name, the
// basis of storing objects with their class in archives.
#include <cstdint>
#include <string>
#include <string_view>

class Archive;
class Serializable;

struct RuntimeClass {
    const char* name;             // stored class name (ASCII)
    uint16_t schema;              // schema number written with the class
    bool versionable;             // a versionable class reads older schemas itself
    Serializable* (*create)();    // null for classes that cannot be created by name
    const RuntimeClass* base;     // null at the root

    bool IsDerivedFrom(const RuntimeClass* other) const;
};

// Base of every class that archives store with their class tag.
class Serializable {
public:
    virtual ~Serializable() = default;
    virtual const RuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(Archive& ar);
    bool IsKindOf(const RuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    static const RuntimeClass classSerializable;
};

namespace class_registry {
// Registers a class for creation by name; done once per class at start-up.
void Register(const RuntimeClass* cls);
// The class of that name, or null.
const RuntimeClass* Find(std::string_view name);
} // namespace class_registry

template <class T>
const RuntimeClass* RuntimeClassOf() { return &T::runtimeClass; }

// Declares the run-time class of a Serializable subclass.
#define KADRI_DECLARE_CLASS(ClassName)                                   \
public:                                                                  \
    static const RuntimeClass runtimeClass;                              \
    const RuntimeClass* GetRuntimeClass() const override { return &runtimeClass; } \
    static Serializable* CreateObject();

// The argument of the constructor that creation by name calls for a class
// whose objects so made are read from a stream at once: that constructor
// may leave uninitialised what the reading fills in whole.
struct FilledByReading {};

// Defines it: stored name, base class, schema and whether it is versionable;
// the class registers itself for creation by name, which makes an object
// with the expression NewObject.
#define KADRI_IMPLEMENT_CLASS_MADE_BY(ClassName, BaseClass, Schema, Versionable, NewObject) \
    Serializable* ClassName::CreateObject() { return NewObject; }        \
    const RuntimeClass ClassName::runtimeClass = {                       \
        #ClassName, Schema, Versionable, &ClassName::CreateObject, RuntimeClassOf<BaseClass>()}; \
    namespace {                                                          \
    const bool ClassName##_registered = (class_registry::Register(&ClassName::runtimeClass), true); \
    }

#define KADRI_IMPLEMENT_CLASS(ClassName, BaseClass, Schema, Versionable) \
    KADRI_IMPLEMENT_CLASS_MADE_BY(ClassName, BaseClass, Schema, Versionable, new ClassName)

// For a class with a constructor taking FilledByReading.
#define KADRI_IMPLEMENT_CLASS_FILLED_BY_READING(ClassName, BaseClass, Schema, Versionable) \
    KADRI_IMPLEMENT_CLASS_MADE_BY(ClassName, BaseClass, Schema, Versionable, new ClassName(FilledByReading{}))

// For abstract classes: run-time information without creation by name.
#define KADRI_DECLARE_ABSTRACT_CLASS(ClassName)                          \
public:                                                                  \
    static const RuntimeClass runtimeClass;                              \
    const RuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

#define KADRI_IMPLEMENT_ABSTRACT_CLASS(ClassName, BaseClass, Schema)     \
    const RuntimeClass ClassName::runtimeClass = {                       \
        #ClassName, Schema, false, nullptr, RuntimeClassOf<BaseClass>()};

template <>
inline const RuntimeClass* RuntimeClassOf<Serializable>() { return &Serializable::classSerializable; }
