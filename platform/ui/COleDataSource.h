// COleDataSource: data offered to a drag, format by format.
//
// CacheGlobalData takes over a global block (GlobalMemory.h) for a format; the source frees its blocks
// when it ends or is emptied. DoDragDrop runs a drag of the cached data with the allowed effects and
// gives the effect of the drop, DROPEFFECT_NONE when it was cancelled or refused; a mouse capture held
// so far ends. It asks, in this order:
// - the innermost live DragDropInterceptor (DragDropInterceptor.h), which records the drag and plays
//   its scripted end;
// - the environment's script of an end-to-end test (ZUMO_DRAG_ANSWERS, ZUMO_DRAG_LOG, described there);
// - the window system, where a person can see the windows (Screen.h, HasDisplay): the drag follows the
//   mouse until its button is released;
// - otherwise (headless runs) nobody could end the drag: it is cancelled at once and a line naming it
//   goes to the standard error stream.
// Text formats (CF_TEXT, CF_UNICODETEXT) hold UTF-16 text ending in a 0 code unit and travel as
// text, a file drop as a list of local files, so other programs can take both; every format also
// travels byte for byte to our own drop targets (COleDataObject.h).
#pragma once

#include "DragDropTypes.h"

#include "platform/core/Resource.h"
#include "platform/core/WinTypes.h"

#include <map>

class QMimeData;

class COleDataSource {
public:
    COleDataSource() = default;
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // A block that names no live global block is not taken; a second block for a format replaces the
    // first.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL data);
    void Empty();

    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

    // The cached data as the toolkit carries it; owned by the caller.
    QMimeData* MakeMimeData() const;

private:
    std::map<CLIPFORMAT, HGLOBAL> m_data;
};
