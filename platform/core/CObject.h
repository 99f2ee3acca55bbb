// CObject: the common base of the plain data classes, with a run-time class query.
#pragma once

// Run-time class queries without the compiler's own type information: each class has one static
// CRuntimeClass record that points to its base's record, up to CObject, whose base is null. An
// object returns its record through the virtual GetRuntimeClass, and IsKindOf walks the chain from
// there. The macros declare and define these records, so their class and base arguments must match
// the real inheritance.
class CObject;

// A record is identified by its address, so a class must have exactly one; the name plays no part
// in comparisons.
struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)(); // null unless the class is created dynamically

    // A new object of the class (DECLARE_DYNCREATE); null for other classes.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    // A class counts as derived from itself. A null base gives false, because the walk ends before
    // null is compared.
    bool IsDerivedFrom(const CRuntimeClass* base) const
    {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base)
                return true;
        return false;
    }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    static const CRuntimeClass classCObject;

protected:
    // Protected, so a plain CObject cannot be created or copied from outside; derived classes can
    // still be copied.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

inline const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

// Pastes the name, so RUNTIME_CLASS(CObject) becomes &CObject::classCObject. A qualified name such
// as ns::Type does not paste into a valid member.
#define RUNTIME_CLASS(cls) (&cls::class##cls)

// Leaves the access level at public, so members written after it need their own specifier.
#define DECLARE_DYNAMIC(cls)                                                                                           \
public:                                                                                                                \
    static const CRuntimeClass class##cls;                                                                             \
    const CRuntimeClass* GetRuntimeClass() const override                                                              \
    {                                                                                                                  \
        return &class##cls;                                                                                            \
    }

#define IMPLEMENT_DYNAMIC(cls, base) const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), nullptr};

// Classes that a document template creates by their run-time class.
#define DECLARE_DYNCREATE(cls)                                                                                         \
    DECLARE_DYNAMIC(cls)                                                                                               \
    static CObject* CreateObject();

// Requires a default constructor. The object comes from new and belongs to the caller.
#define IMPLEMENT_DYNCREATE(cls, base)                                                                                 \
    CObject* cls::CreateObject()                                                                                       \
    {                                                                                                                  \
        return new cls;                                                                                                \
    }                                                                                                                  \
    const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), &cls::CreateObject};
