// CFileRecord: one file whose copy failed, as the copy tool lists it: the file's name, its source
// folder and the folder it should have been copied to.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CFileRecord : public CObject {
public:
    CFileRecord(const CString& fileName, const CString& sourceFolder, const CString& destinationFolder)
        : m_strFileName(fileName), m_strSourceFolder(sourceFolder), m_strDestinationFolder(destinationFolder)
    {
    }

    CString m_strFileName;
    CString m_strSourceFolder;
    CString m_strDestinationFolder;
};
