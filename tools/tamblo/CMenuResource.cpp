/*
 * Turns the name of a selected thumbnail into the paths that make up one menu resource.
 * ResourceOfThumbnail derives an image by name, lets an optional description file replace it and
 * add a button and an item file, then hands everything to Assign. Image, description, button and
 * item file are kept only after a file check, so an empty path means that there is no such file.
 */
#include "tools/tamblo/CMenuResource.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

// Replaces all seven fields, so nothing of an earlier choice is left over.
void CMenuResource::Assign(int kind, const CString& categoryFolder, const CString& image, const CString& description,
                           const CString& button, const CString& itemFile, const CString& thumbnail)
{
    m_nKind = kind;
    m_strCategoryFolder = categoryFolder;
    m_strImage = image;
    m_strDescription = description;
    m_strButton = button;
    m_strItemFile = itemFile;
    m_strThumbnail = thumbnail;
}

// The result speaks for the image alone: a title bar set with a button but no image appends the
// button and still returns false.
bool CMenuResource::GetFileList(CString& list) const
{
    if (m_nKind == 0)
        return false;
    bool listed = false;
    if (!m_strImage.IsEmpty()) {
        list += m_strImage + "|";
        listed = true;
    }
    if (m_nKind == 2 && !m_strButton.IsEmpty())
        list += m_strButton + "|";
    return listed;
}

namespace {

// folder\name when the description's name is a plain name there and that file exists; else empty.
CString DescribedFile(const CString& description, const char* key, const CString& folder)
{
    // A missing key gives the empty default, which ends in an empty path just as a refused name
    // does.
    CString name;
    GetPrivateProfileStringW(CString(u"RESOURCE"), CString(key), CString(), name, description);
    if (name.IsEmpty() || !zumo::path::IsSafeRelativeName(name))
        return CString();
    CString path;
    BuildPath(folder, name, path);
    return FileExists(path) ? path : CString();
}

} // namespace

CMenuResource ResourceOfThumbnail(int kind, const CString& categoryFolder, const CString& thumbnailFolder,
                                  const CString& dataFolder, const CString& thumbnailName)
{
    CString base = thumbnailName;
    CString extension;
    if (const int dot = thumbnailName.ReverseFind(u'.'); dot >= 0) {
        base = thumbnailName.Left(dot);
        extension = thumbnailName.Mid(dot);
    }
    // For sky_tn.jpg the dot is at 6, so base goes from sky_tn to sky and the image tried is
    // sky.jpg. The max keeps a base of fewer than three characters from giving a negative length.
    base = base.Left(std::max(0, base.GetLength() - 3));

    CString image;
    BuildPath(categoryFolder, base + extension, image);
    if (!FileExists(image))
        image.Empty();
    CString description;
    CString button;
    CString itemFile;
    if (!dataFolder.IsEmpty()) {
        BuildPath(dataFolder, base + ".ini", description);
        if (FileExists(description)) {
            if (const CString named = DescribedFile(description, "IMAGE", categoryFolder); !named.IsEmpty())
                image = named;
            button = DescribedFile(description, "BUTTON", dataFolder);
            itemFile = DescribedFile(description, "INIFILE", dataFolder);
        } else {
            description.Empty();
        }
    }
    CString thumbnail;
    BuildPath(thumbnailFolder, thumbnailName, thumbnail);
    CMenuResource set;
    set.Assign(kind, categoryFolder, image, description, button, itemFile, thumbnail);
    return set;
}
