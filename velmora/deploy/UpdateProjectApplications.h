// Command 32821 ("&Update Project Applications..."): refreshes the project's menu player and the copies
// of the runtime programs its pages refer to from the program folder.
//
// Rules callers rely on:
// - Nothing changes unless dialog 400 ends with OK.
// - A page refers to a runtime program where its text holds the program's name; the reference is the
//   text before it back to the last "=" (or to the previous occurrence, or the start of the text).
//   Each distinct reference is refreshed once.
// - Only references that, with "%CURRENTDIR%" expanded, name a file of that program's name inside the
//   project's root folder are refreshed; any other text is left alone.
// - "Update is complete." (string 1360) only when the player and every copy were refreshed; each
//   failed copy shows FILE 5 with its source instead.
#pragma once

#include "platform/core/CString.h"

#include <vector>

class CAppState;

// The runtime programs and files the command refreshes, in this order.
extern const char* const kRuntimeFileNames[4];

// Appends the references of `name` in a page text to the list, leaving out those it holds already.
void CollectRuntimeReferences(const CString& pageText, const CString& name, std::vector<CString>& references);

// The command; returns the references it refreshed (the caller needs no result).
std::vector<CString> OnUpdateProjectApplications(CAppState& app);
