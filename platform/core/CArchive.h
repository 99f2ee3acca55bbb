// CArchive: the stream a document's Serialize reads from (load) or writes to (store), over an open CFile.
// Read and Write throw CFileException as the file does; Read gives fewer bytes only at the end of the file.
#pragma once

#include "CFile.h"

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode) : m_file(file), m_mode(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_mode & load) != 0; }
    BOOL IsStoring() const { return !IsLoading(); }
    CFile* GetFile() const { return m_file; }

    UINT Read(void* buffer, UINT count) { return m_file->Read(buffer, count); }
    void Write(const void* buffer, UINT count) { m_file->Write(buffer, count); }
    void Flush() { m_file->Flush(); }

private:
    CFile* m_file;
    UINT m_mode;
};
