// CLinkEx: makes a complete link for a file without any dialog, from the file's extension: the link
// function, the program, the parameters with the viewer switches and the error page. The editor view
// uses it for files dropped on a page or picked from an archive.
//
// Rules callers rely on:
// - Extensions compare in lower case; a file without "." is compared as a whole against the lists.
// - A path inside a parameter stands in angle brackets ("<" + path + ">").
// - A title that goes between double quotation marks on a viewer command line has its quotation marks
//   removed, so that a file name cannot end the quoted value and add switches of its own.
// - Files outside the project are copied into it and stored with "%CURRENTDIR%" for the root folder
//   (see the link placeholders of velmora/shell).
#pragma once

#include "velmora/model/CLink.h"

class CLinkEx : public CLink {
public:
    CLinkEx() = default;
    ~CLinkEx() override;

    // Extension lists: each extension followed by ";".
    static constexpr const char* kSoundFiles = "wav;mid;mp2;mp3;";
    static constexpr const char* kImageFiles = "bmp;jpg;gif;";
    static constexpr const char* kHtmlFiles = "htm;html;";
    static constexpr const char* kGaskelFiles = "rtf;txt;";

    // Image viewer parameters: the default of MakeImageViewerLink, and those of a dropped picture.
    static constexpr const char* kImageViewerDefault = "SIZETYPE=0;WIDTH=640;HEIGHT=450;BGCOLOR=(204,204,204)";
    static constexpr const char* kImageViewerDropped = "SIZETYPE=2;WIDTH=750;HEIGHT=500;BGCOLOR=(0,0,0)";

    // The archive link marker: archive path + ".zumoar?" + entry name.
    static constexpr const char* kArchiveMarker = ".zumoar?";

    // True when the file's extension (the whole text when it has none), in lower case, is an item of
    // the list.
    static bool IsExtensionInList(const CString& file, const CString& list);
    static bool IsSoundFile(const CString& file);
    static bool IsImageFile(const CString& file);
    static bool IsHtmlFile(const CString& file);
    static bool IsGaskelFile(const CString& file);

    // The HTML and the RTF viewer's program path in the project, with "%CURRENTDIR%" for the root
    // folder (the viewer is copied into the project when it is missing there).
    static void GetCobrinProgram(CString& program);
    static void GetGaskelProgram(CString& program);

    // An IMAGE_VIEWER link for the picture; empty parameters give kImageViewerDefault.
    static void MakeImageViewerLink(const CString& file, const CString& parameters, CLink& link);
    // STARTEXE links that open the file in the RTF or the HTML viewer: with parameters, the file, a
    // blank and those; without, the file in angle brackets and the viewer's default switches.
    static void MakeGaskelLink(CLink& link, const CString& file, const CString& parameters);
    static void MakeCobrinLink(CLink& link, const CString& file, const CString& parameters);

    // The link for the file by its lower-case extension; false (and nothing set) when no rule takes it.
    static bool SetLinkForExtension(CLink& link, const CString& file, const CString& extension);

    // The viewers' default parameters for a document and its title.
    static CString GaskelParameters(const CString& file, const CString& title);
    static CString CobrinParameters(const CString& file, const CString& title);
};

// Resets the link and fills it for the file, which may be an archive link; the file is first made a
// project path. True when a rule took the file or it is an archive link (which opens as a document when
// no rule takes its entry); false leaves the link reset.
bool MakeLinkForFile(CLink& link, const CString& file);
