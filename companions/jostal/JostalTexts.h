// The copy tool's texts: its two numbered message tables, its string table and its form (101), in
// German and English.
#pragma once

#include "foundation/MessageTableEntry.h"
#include "platform/core/WinTypes.h"

namespace jostal {

enum MessageNumber {
    kMsgNoParameters = 1,
    kMsgNoSource = 3,
    kMsgNoDestination = 4,
    kMsgSearchStart = 5,
    kMsgSearchDone = 7,
    kMsgCopyStart = 8,
    kMsgCopyDone = 9,
    kMsgErrorHead = 10,
    kMsgErrorCount = 11,
    kMsgErrorLine = 12,
    kMsgErrorTail = 13,
    kMsgErrors = 14,
    kMsgNoErrors = 15,
    kMsgCopyComplete = 16,
    kMsgRunSkipped = 17,
};

extern const MessageTableEntry kGermanMessages[];
extern const MessageTableEntry kEnglishMessages[];

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDS_LANGUAGE = 129;
constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT IDD_FORM = 101;
constexpr int IDC_HEADLINE = 1007;
constexpr int IDC_SOURCE_LABEL = 1008;
constexpr int IDC_SOURCE = 1000;
constexpr int IDC_DESTINATION_LABEL = 1009;
constexpr int IDC_DESTINATION = 1001;
constexpr int IDC_LINES = 1002;

// Adds the string tables and the form in both languages; idempotent.
void RegisterJostalResources();

} // namespace jostal
