// COleDataObject: the data of a drag as the drop target sees it.
//
// A drag from one of our windows offers the formats its COleDataSource cached. A drag from another
// program offers what it carries: local files as the file-drop format CF_HDROP (addresses that name
// no local file are left out), else a text as CF_TEXT and CF_UNICODETEXT. A drag that carries files
// offers no text of its own making, as the file manager's drags never do, so a target that tests for
// text first still sees a file drop as one. Both text formats hold UTF-16 text ending in a 0 code unit.
#pragma once

#include "DragDropTypes.h"

#include "platform/core/CPoint.h"
#include "platform/core/CString.h"
#include "platform/core/Resource.h"

#include <QByteArray>

#include <map>
#include <vector>

class QMimeData;

class COleDataObject {
public:
    COleDataObject() = default;
    // The data of a drag; the drop point (client coordinates) goes into a file drop.
    COleDataObject(const QMimeData* data, POINT dropPoint);

    BOOL IsDataAvailable(CLIPFORMAT format) const;
    // A new movable global block with the format's data, owned by the caller (GlobalFree); null when
    // the format is not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;

    // The text of the text formats, up to its 0; empty without one.
    CString GetText() const;
    const std::vector<CString>& GetFiles() const { return m_files; }

private:
    std::map<CLIPFORMAT, QByteArray> m_formats; // besides the file drop
    std::vector<CString> m_files;
    bool m_hasFiles = false;
    POINT m_point{0, 0};
};

namespace zumo::detail {

// Layer use: the toolkit's name of a format as a data source caches it.
QString ClipFormatMimeType(CLIPFORMAT format);
// The text of UTF-16 bytes, up to the first 0 code unit or the end.
QString TextOfUtf16Bytes(const QByteArray& bytes);

} // namespace zumo::detail
