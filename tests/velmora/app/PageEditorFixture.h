// A page editor on the start page of a project in a temporary folder: opening page windows, mouse
// events on their client area, and buttons made and read back.
#pragma once

#include "VelmoraAppFixture.h"

#include "velmora/app/CVelmoraDoc.h"
#include "velmora/app/CVelmoraView.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"

#include "foundation/Record.h"

#include "support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace zumo::test {

// Rectangles compare as "left,top,right,bottom", so a failure shows them.
inline std::string Text(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

class PageEditorFixture : public VelmoraAppFixture {
protected:
    void SetUp() override
    {
        VelmoraAppFixture::SetUp();
        QDir().mkpath(Q("project/RESOURCE"));
        m_root = P("project");
        State().m_strRootFolder = m_root;
        ASSERT_TRUE(State().m_menuDoc.CreateStartPage(m_root));
        Frame().MoveWindow(0, 0, 1200, 900);
    }

    CMenuPage& StartPage() { return State().m_menuDoc.m_MainPage; }

    CVelmoraView* Open(const CString& name)
    {
        CDocument* doc = m_app->OpenDocumentFile(m_root + "\\RESOURCE\\" + name, FALSE);
        if (!doc)
            return nullptr;
        POSITION position = doc->GetFirstViewPosition();
        auto* view = dynamic_cast<CVelmoraView*>(doc->GetNextView(position));
        zumo::test::ProcessEvents(30);
        return view;
    }

    static QWidget* Client(CVelmoraView* view)
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(view->GetWidget());
        return area ? area->viewport() : view->GetWidget();
    }

    static void Mouse(CVelmoraView* view, QEvent::Type type, int x, int y, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Client(view), &event);
    }

    // Press at the first point, move through the others with the button held, release at the last.
    static void Drag(CVelmoraView* view, const std::vector<CPoint>& points)
    {
        Mouse(view, QEvent::MouseButtonPress, points.front().x, points.front().y, Qt::LeftButton);
        for (const CPoint& point : points)
            Mouse(view, QEvent::MouseMove, point.x, point.y, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, points.back().x, points.back().y, Qt::NoButton);
    }

    static CUIButton* AddButton(CObjManager& objects, const RECT& rect)
    {
        CString record;
        CUIButton().WriteRecord(record);
        SetRecordRect(record, CString(u"POSITION"), rect);
        return objects.CreateButton(record);
    }

    static std::vector<CUIButton*> Buttons(CObjManager& objects)
    {
        std::vector<CUIButton*> buttons;
        for (int i = 0; i < objects.GetObjectCount(); ++i)
            if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i)))
                buttons.push_back(button);
        return buttons;
    }

    static CRect RecordPosition(const CUIButton& button)
    {
        CString record;
        button.WriteRecord(record);
        return CRect(GetRecordRect(record, CString(u"POSITION"), CRect()));
    }

    CString m_root;
};

// The start page open in its window, with no objects on it and the project unchanged.
class EmptyStartPageFixture : public PageEditorFixture {
protected:
    void SetUp() override
    {
        PageEditorFixture::SetUp();
        m_view = Open("START.MENU");
        ASSERT_NE(m_view, nullptr);
        m_objects = m_view->GetObjManager();
        m_objects->DeleteAllObjects();
        State().SetModified(false);
    }

    CVelmoraView* m_view = nullptr;
    CObjManager* m_objects = nullptr;
};

} // namespace zumo::test
