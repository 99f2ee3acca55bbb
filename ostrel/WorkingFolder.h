// The working folder of a help project: <data root>\ZU-MO\Ostrel\<help name>. The help is shown
// from a copy of its container there, and the container's entries are extracted beside that copy,
// so the container named on the command line is only read. Two containers with the same [APP] NAME
// share one working folder.
#pragma once

#include "platform/core/CString.h"

class CZUMO_Resource;

// The first that exists: the APPDATA folder (when writable), the temporary folder, and
// "C:\ZUMO-QBVF-Help" (created with every missing level).
bool GetDataRootFolder(CString& folder);
// root\ZU-MO\Ostrel\helpName with every missing level created; true when it then exists.
bool MakeWorkingFolder(const CString& helpName, const CString& root, CString& folder);
// Writes the embedded container (resource "QBVF" of type "ZUMO_SOURCEFILES") whole into
// <working folder>\Help.qbvf, replacing an older file; the bytes written, 0 when a step fails.
int WriteEmbeddedContainer(const CZUMO_Resource& resources, const CString& helpName, CString& path);
// Copies the container into the working folder as <working folder>\<its file name>.
bool CopyContainerToWorkingFolder(const CString& helpName, const CString& containerPath, CString& copyPath);
