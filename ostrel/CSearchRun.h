// CSearchRun: the main frame's part of the full-text search: the worker, the status object and the
// hit count, with the frame's search commands. The frame holds one, calls Attach once its window
// exists and forwards command 322 to OnStartSearch, 324 to OnSearchHit and 325 to OnSearchFinished.
// User-interface thread only, except the target, which the worker calls.
#pragma once

#include "CSearchThread.h"
#include "CStatusObj.h"
#include "HelpSettings.h"
#include "HelpTree.h"

#include "platform/core/CString.h"

#include <functional>

class CSearchRun {
public:
    using StatusText = std::function<void(const CString& text)>;

    // settings: the working folder and the UI language; target: posts WM_COMMAND to the main window
    // from any thread; statusText: shows a text in the status bar's message pane.
    void Attach(const HelpSettings* settings, CStatusObj::Target target, StatusText statusText);

    // Command 322. The case box not ticked means ignore case. Nothing happens for an empty text, for a
    // contents tree without pages or while a search runs; otherwise the results tree gets its header
    // and the search starts. True when it started.
    bool OnStartSearch(const CString& searchText, bool caseSensitive, HelpTree& contents, HelpTree& results,
                       const CString& resultsTitle);
    // Hit count 0, the start text, the status object reset, then the worker.
    bool BeginSearch(const CString& searchText, CTextList& files, bool ignoreCase);
    // Command 324: moves the hits into the results tree and counts them; the number moved.
    int OnSearchHit(HelpTree& results);
    // Command 325: the end text with the hit count.
    void OnSearchFinished();

    int GetHitCount() const { return m_hitCount; }
    bool IsRunning() const { return m_thread.IsRunning(); }
    // Ends a running search (closing the frame); it reports nothing more.
    void Stop() { m_thread.Stop(); }
    // Waits for the worker's end (tests).
    void Wait() { m_thread.Wait(); }

private:
    bool IsGerman() const { return m_settings && m_settings->IsGermanUi(); }

    const HelpSettings* m_settings = nullptr;
    StatusText m_statusText;
    int m_hitCount = 0;
    CStatusObj m_status;
    // Declared last: destroyed first, it stops the worker before the status object goes.
    CSearchThread m_thread;
};

// The status texts of a search in the UI language.
CString SearchStartText(bool german, const CString& searchText);
CString SearchEndText(bool german, int hitCount);
