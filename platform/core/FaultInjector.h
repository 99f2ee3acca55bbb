// Fault injector: the test seam that makes file operations fail for a chosen path (tests run as
// root, where permissions alone cannot make a write fail).
//
// Offers: FaultInjector::Fail(op, path) makes every operation `op` on that path, or on anything
// inside that folder, fail; FailNth(op, path, n) fails only the n-th such operation (counted from
// the rule's making; Injected tells how many operations a rule made fail) (compared without regard to case, both
// separators alike, on the text the caller gave and on the resolved OS path); SetFreeSpace fakes the free space of a
// volume; Clear removes every rule. Every file function of the layer (CFile, CFileFind, the Windows-named file
// functions, the private-profile engine) consults it through Check.
//
// Environment form for child processes: ZUMO_FAULTS holds entries separated by ";" or newlines,
// each "op=path", op one of open, openread, openwrite, write, rename, mkdir, delete, freespace;
// "op@n=path" fails only the n-th such operation; "freespace:<bytes>=path" fakes a free-space value
// instead of failing. The variable is read once,
// at the first check; ReloadEnvironment reads it again.
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>

namespace zumo {

enum class FaultOp {
    Open,      // any open (reading or writing)
    OpenRead,  // opening for reading only
    OpenWrite, // opening for writing (create, truncate, append); also the access test for writing
    Write,     // writing bytes (after a successful open); also the access test for writing
    Rename,    // move/rename, as source or target
    Mkdir,     // creating a folder
    Delete,    // removing a file or folder
    FreeSpace, // the free-space query
};

class FaultInjector {
public:
    // Makes `op` fail with `osError` (an errno value) for the path and everything inside it.
    static void Fail(FaultOp op, const CString& path, int osError = 0);
    // Makes only the n-th operation `op` (n >= 1) for the path and inside it fail; the others pass.
    static void FailNth(FaultOp op, const CString& path, int n, int osError = 0);
    // How many operations the rules made fail since the last Clear.
    static int Injected();
    // The free-space query for the path (and inside it) answers `bytes` free.
    static void SetFreeSpace(const CString& path, std::uint64_t bytes);
    static void Clear();
    static void ReloadEnvironment();

    // Consulted by the layer: true when `op` must fail for this path; `osError` gets the errno to
    // report (EIO, ENOSPC for writes, EACCES for opens, ... when the rule gave none).
    // `given` is the caller's text, `osPath` the resolved OS path (either may be empty).
    static bool Check(FaultOp op, const CString& given, const std::string& osPath, int* osError = nullptr);
    static bool Check(FaultOp op, const std::string& osPath, int* osError = nullptr);
    // Faked free space, when a rule gives one.
    static bool FakedFreeSpace(const CString& given, const std::string& osPath, std::uint64_t& bytes);
};

} // namespace zumo
