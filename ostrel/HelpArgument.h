// The help argument of the command line: container, container?page, container?page#fragment or
// page. A container is a path ending in ".qbvf"; a page ends in ".htm", ".html" or ".txt" and may
// use "/" or "\" (the topic always gets "\"). A page of any other extension is dropped with its
// fragment; so is everything after the first "?" when the text before it is no container.
#pragma once

#include "platform/core/CString.h"

// All three outputs are emptied first.
void SplitHelpArgument(const CString& argument, CString& containerPath, CString& topic, CString& fragment);
// "page" or "page#fragment": the fragment keeps its "#". Both outputs are emptied first.
void SplitTopicArgument(const CString& text, CString& topic, CString& fragment);
