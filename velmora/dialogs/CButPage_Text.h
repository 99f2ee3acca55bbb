// CButPage_Text: the Text page of the button property sheet (CButtonPropertySheet.h): the button or
// popup item text and the tooltip. Its apply is the sheet's OK check.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CButtonPropertySheet;

class CButPage_Text : public CPropertyPage {
public:
    static constexpr UINT IDD = 410;
    static constexpr int kText = 1089;
    static constexpr int kTooltip = 1119;

    explicit CButPage_Text(CButtonPropertySheet& sheet);

    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CButtonPropertySheet& m_sheet;
};

void RegisterButtonTextPage();
