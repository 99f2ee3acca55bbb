/*
 * Builds the lock dialog under its own template id, 478.
 */
#include "CLockAllDlg.h"

CLockAllDlg::CLockAllDlg(CWnd* parent) : CLockDlg(IDD, parent) {}
