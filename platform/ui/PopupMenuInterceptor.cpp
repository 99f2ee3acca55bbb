/*
 * Answers a context menu from the innermost interceptor, else from the script in the environment;
 * with neither, it returns false and leaves the chosen id untouched.
 */
#include "PopupMenuInterceptor.h"

namespace zumo {

bool PopupMenuInterceptor::AnswerCall(const std::vector<PopupMenuItemRecord>& items, UINT& chosen)
{
    if (PopupMenuInterceptor* interceptor = Innermost()) {
        chosen = interceptor->Record({items, 0});
        return true;
    }
    static seam::EnvironmentScript env("ZUMO_POPUPMENU_ANSWERS", "ZUMO_POPUPMENU_LOG", QStringLiteral(",;\n"));
    if (!env.Active())
        return false;
    // Text that is not a number converts to 0, which dismisses the menu.
    chosen = env.Take().toUInt();
    QStringList fields{QString::number(chosen)};
    for (const PopupMenuItemRecord& item : items)
        if (item.enabled)
            fields << QString::number(item.id) + '=' + seam::EscapeLogField(item.text.toQString());
    env.Log(fields);
    return true;
}

} // namespace zumo
