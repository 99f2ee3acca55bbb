// CObject: the common base of the plain data classes, with a run-time class query.
#pragma once

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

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
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

inline const CRuntimeClass CObject::classCObject = {"CObject", nullptr};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                                                                           \
public:                                                                                                                \
    static const CRuntimeClass class##cls;                                                                             \
    const CRuntimeClass* GetRuntimeClass() const override                                                              \
    {                                                                                                                  \
        return &class##cls;                                                                                            \
    }

#define IMPLEMENT_DYNAMIC(cls, base) const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base)};
