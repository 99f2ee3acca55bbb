// CButPage_Object: the Object Properties page of the button property sheet: the kind label and the
// "Properties..." button of a special kind. The sheet builds it but adds it in no mode.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CButtonPropertySheet;

class CButPage_Object : public CPropertyPage {
public:
    static constexpr UINT IDD = 414;
    static constexpr int kProperties = 1147;
    static constexpr int kKindLabel = 1148;

    explicit CButPage_Object(CButtonPropertySheet& sheet);

protected:
    BOOL OnInitDialog() override;

private:
    CButtonPropertySheet& m_sheet;
};

void RegisterButtonObjectPage();
