/*
 * Stores one set of compile settings twice: in the project held by the application state, and in
 * the application profile under SETTINGS. Both get the same values as passed, without any check
 * here.
 */
#include "CompileSettings.h"

#include "CAppState.h"

#include "platform/core/Registry.h"

void StoreCompileSettings(CAppState& app, int compileMethod, const CString& company, const CString& fileDescription,
                          const CString& internalName, const CString& copyright)
{
    app.m_project.SetCompileSettings(compileMethod, company, fileDescription, internalName, copyright);
    // Written whether or not a project is open; a setting added to the project call needs its own
    // key here.
    auto& profile = zumo::registry::TheAppProfile();
    profile.WriteProfileIntW("SETTINGS", "COMPILEMETHOD", compileMethod);
    profile.WriteProfileStringW("SETTINGS", "COMPANYNAME", company);
    profile.WriteProfileStringW("SETTINGS", "FILEDESCRIPTION", fileDescription);
    profile.WriteProfileStringW("SETTINGS", "INTERNALNAME", internalName);
    profile.WriteProfileStringW("SETTINGS", "COPYRIGHT", copyright);
}
