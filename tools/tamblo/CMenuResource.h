// CMenuResource: one chosen menu resource of the template library: its kind (1 background image,
// 2 title bar, 3 menu bar, 4 buttons; 0 empty) and the full paths of its files.
//
// A resource description (category folder\Data\<image title>.ini, section [RESOURCE]) names, each
// only when that file exists: IMAGE, a full-size image in the category folder that replaces the one
// found by name; BUTTON, a button image in the Data folder (for a title bar: its close button);
// INIFILE, a text file in the Data folder (for a menu bar: its item definitions). A name that is not
// a plain name inside its folder (a ".." part, a leading separator, a drive) is ignored, so no
// description leads outside its library.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CMenuResource : public CObject {
public:
    void Assign(int kind, const CString& categoryFolder, const CString& image, const CString& description,
                const CString& button, const CString& itemFile, const CString& thumbnail);
    // False for kind 0; appends the image and "|" when there is one (then true), for a title bar also
    // its button and "|".
    bool GetFileList(CString& list) const;

    int m_nKind = 0;
    CString m_strCategoryFolder;
    CString m_strImage;
    CString m_strDescription;
    CString m_strButton;
    CString m_strItemFile;
    CString m_strThumbnail;
};

// The set a selected thumbnail stands for: the image of the thumbnail's name without "_tn" (the
// name cut at its last "." and shortened by three characters, with the thumbnail's extension) in
// the category folder, and what its description names.
CMenuResource ResourceOfThumbnail(int kind, const CString& categoryFolder, const CString& thumbnailFolder,
                                  const CString& dataFolder, const CString& thumbnailName);
