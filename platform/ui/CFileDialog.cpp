/*
 * Gathers the dialog's settings into a CommonDialogRequest, runs it through RunCommonDialog and
 * keeps the chosen paths. DoModal fills m_paths, which GetPathName and the position walk then
 * read; each path has passed through WithDefaultExtension.
 */
#include "CFileDialog.h"

#include "CommonDialogInterceptor.h"

#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent, DWORD /*size*/, BOOL /*vistaStyle*/)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension), m_fileName(fileName), m_filter(filter),
      m_parent(parent)
{
    m_ofn.Flags = flags;
}

CString CFileDialog::WithDefaultExtension(const CString& path, const CString& defaultExtension)
{
    QString extension = defaultExtension.toQString();
    while (extension.startsWith(u'.'))
        extension.remove(0, 1);
    if (extension.isEmpty() || extension.contains(u'*') || extension.contains(u'?'))
        return path;
    const QString text = path.toQString();
    // Walks back to the last separator, so that a dot in a folder name does not count as an
    // extension: "/a.b/notes" with ".txt" gives "/a.b/notes.txt". A path ending in a separator has
    // no name and stays as it is.
    qsizetype nameStart = text.size();
    while (nameStart > 0 && !zumo::path::IsSeparator(text[nameStart - 1].unicode()))
        --nameStart;
    const QString name = text.mid(nameStart);
    if (name.isEmpty() || name.contains(u'.'))
        return path;
    return CString(text + u'.' + extension);
}

INT_PTR CFileDialog::DoModal()
{
    zumo::CommonDialogRequest request;
    request.kind = m_open ? zumo::CommonDialogKind::FileOpen : zumo::CommonDialogKind::FileSave;
    request.caption = CString(m_ofn.lpstrTitle);
    request.filter = m_filter;
    request.initialFolder = CString(m_ofn.lpstrInitialDir);
    request.initialFile = m_fileName;
    request.defaultExtension = m_defaultExtension;
    request.flags = m_ofn.Flags;
    request.multipleFiles = m_open && (m_ofn.Flags & OFN_ALLOWMULTISELECT);
    request.parent = m_parent;
    const zumo::CommonDialogAnswer answer = zumo::RunCommonDialog(request);
    // Cleared before the answer is checked, so a cancelled second run leaves no paths of the
    // first. An answer without paths counts as cancelled, so IDOK means at least one path.
    m_paths.clear();
    if (!answer.ok || answer.paths.empty())
        return IDCANCEL;
    for (const CString& path : answer.paths)
        m_paths.push_back(WithDefaultExtension(path, m_defaultExtension));
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_paths.empty() ? CString() : m_paths.front();
}

// A position is the index of the next path plus one.
POSITION CFileDialog::GetStartPosition() const
{
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    // A null position wraps round to a huge index here, but is caught by the test below before the
    // index is used. With two files the position runs 1, 2, null.
    const std::size_t index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_paths.size()) {
        position = nullptr;
        return CString();
    }
    position = index + 1 < m_paths.size() ? reinterpret_cast<POSITION>(std::uintptr_t(index + 2)) : nullptr;
    return m_paths[index];
}
