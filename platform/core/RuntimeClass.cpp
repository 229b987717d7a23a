/*
 * Implements the test of a class's base chain and a name-to-class registry filled by the static
 * registrations that KADRI_IMPLEMENT_CLASS makes.
 */
#include "platform/core/RuntimeClass.h"

#include "platform/core/Archive.h"

#include <map>
#include <mutex>

bool RuntimeClass::IsDerivedFrom(const RuntimeClass* other) const
{
    // The walk starts at this class, so a class counts as derived from itself.
    for (const RuntimeClass* cls = this; cls; cls = cls->base)
        if (cls == other)
            return true;
    return false;
}

const RuntimeClass Serializable::classSerializable = {"Serializable", 0xFFFF, false, nullptr, nullptr};

const RuntimeClass* Serializable::GetRuntimeClass() const { return &classSerializable; }

void Serializable::Serialize(Archive&) {}

namespace class_registry {
namespace {
std::map<std::string, const RuntimeClass*, std::less<>>& Classes()
{
    // Built on first use, so registrations from other files' static initializers find it ready.
    static std::map<std::string, const RuntimeClass*, std::less<>> classes;
    return classes;
}
std::mutex& ClassesMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

void Register(const RuntimeClass* cls)
{
    std::lock_guard lock(ClassesMutex());
    // A second class of the same name replaces the first.
    Classes()[cls->name] = cls;
}

const RuntimeClass* Find(std::string_view name)
{
    std::lock_guard lock(ClassesMutex());
    const auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : it->second;
}
} // namespace class_registry
