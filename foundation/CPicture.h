// CPicture: a picture loaded from a file, from memory or from the program's resources, painted
// stretched, cut at natural size or fitted into a box.
//
// Resource paths are "RESSOURCE:" + five decimal digits (the id) + one separator + the type name
// ("RESSOURCE:00130.PNG"); the picture is the resource of that type and id in the program's
// resource table (a program adds it with the RESOURCES option of its build, e.g. PNG 130 0 file).
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CSize.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <QImage>

#include <memory>

class CBitmap;
class CByteBuffer2;
class CDC;

// Pixels decoded away from the user-interface thread (CPicture::DecodeDetached), for
// CPicture::LoadDecoded.
struct CDecodedPicture {
    QImage image;             // null when the bytes hold no whole picture
    bool outOfMemory = false; // the decoder ran out of memory
};

class CPicture {
public:
    CPicture();
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // A file, or a resource path; true when the picture has a positive width and height.
    bool Load(const CString& path);
    // Reads the whole file into the buffer; the data size is remembered.
    bool ReadFileData(const CString& path, CByteBuffer2& buffer);
    bool LoadFromMemory(DWORD size, const BYTE* data);
    // Decodes BMP, JPEG, GIF, ICO, PNG and the other formats of the toolkit's image readers.
    bool Decode(DWORD size, const BYTE* data);
    // The decoding half of LoadFromMemory: it touches no screen, window or picture state, so it may
    // run on any thread.
    static CDecodedPicture DecodeDetached(DWORD size, const BYTE* data);
    // Loads the toolkit's image readers, which the first decode would otherwise load (milliseconds);
    // any thread, once the application object exists.
    static void LoadDecoders();
    // LoadFromMemory with what DecodeDetached gave for its bytes: the same result and errors.
    bool LoadDecoded(const CDecodedPicture& decoded);
    // The pixel size from the picture's extent and the screen's resolution.
    bool CalcSize();
    bool LoadResourcePath(const CString& path);
    // The resource of the module (null: the running program); its pixel size is taken at 96 dpi.
    bool LoadFromResource(UINT resourceId, const CString& resourceType, HMODULE module = nullptr);
    void Release();

    // The whole picture stretched into the rectangle; false without context, picture or area.
    bool Draw(const CRect& rect, CDC* dc);
    // The picture at natural size from its top-left corner, cut at the rectangle.
    bool DrawCropped(CDC* dc, const CRect& rect);
    // Draw into the rectangle that FitRectKeepAspect gives for the box.
    bool DrawFitted(CDC* dc, int left, int top, int right, int bottom);
    // The bitmap becomes a new bitmap compatible with the context holding the picture stretched.
    bool RenderToBitmap(CDC* dc, CBitmap* bitmap, int width, int height);

    void SetShowError(bool show) { m_bShowError = show; }
    bool GetShowError() const { return m_bShowError; }
    const CString& GetErrorText() const { return m_strError; }
    DWORD GetDataSize() const { return m_dwDataSize; }
    bool HasPicture() const { return m_pPicture != nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsValid() const { return m_bValid; }
    const CString& GetPath() const { return m_strPath; }
    const CRect& GetLastRect() const { return m_rcLast; }
    // The picture's extent in 0.01 mm.
    CSize GetExtent() const { return m_sizeExtent; }

private:
    void SetError(const CString& text, bool showBox);
    bool TakeDecoded(const CDecodedPicture& decoded);
    bool Render(CDC* dc, const CRect& target, const CRect& source);

    bool m_bShowError = false;
    CString m_strError;
    DWORD m_dwDataSize = 0;
    std::unique_ptr<CBitmap> m_pPicture;
    bool m_bAlpha = false;
    CSize m_sizeExtent;
    int m_nHeight = 0;
    int m_nWidth = 0;
    bool m_bValid = false;
    CString m_strPath;
    CRect m_rcLast;
};

// The rectangle an image of the given size takes in the box (left, top, right, bottom) with its
// aspect ratio kept: centred at its own size when it is smaller in both directions, else scaled to
// fill the box in the direction of the larger ratio; shifted one pixel right and down. An empty
// image or box gives an empty rectangle at the box's top-left corner plus one.
void FitRectKeepAspect(int imageWidth, int imageHeight, CRect& result, int left, int top, int right, int bottom);
