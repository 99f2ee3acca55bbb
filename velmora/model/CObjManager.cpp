/*
 * Holds the objects of one menu page in m_Objects and carries them between record text, the screen
 * and the page file. A creator asks a New method for an object, which checks the limit and takes
 * an id, lets the object read its record and then appends it; the removers undo the same steps, so
 * array, counts, id tables and tab list stay in agreement. LoadObjects turns numbered sections
 * into records for those creators, and SaveObjects writes the records back. Mouse and paint calls
 * are passed on to the objects, chosen by kind.
 */
#include "CObjManager.h"

#include "CMenuDocStrings.h"
#include "CUIButton.h"
#include "CUIGroupBox.h"
#include "CUIImage.h"
#include "CUIListbox.h"
#include "CUIPopupMenu.h"
#include "CUIStatic.h"
#include "CUITextViewer.h"
#include "CUITooltip.h"
#include "IPageWindow.h"
#include "ObjectPosition.h"

#include "foundation/CProfile.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "foundation/StringHelpers.h"
#include "platform/core/PrivateProfile.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/WinMessages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

const char* const kPlaceholder = "%CURRENTDIR%";
// The highest number that "%03d" still writes with three digits. NumberedSections accepts names
// with exactly three digits behind the prefix, so this bound, the digit table and that length
// check belong together.
constexpr int kMaxSectionNumber = 999;
constexpr int kDragFrameWidth = 120;
constexpr int kDragFrameHeight = 25;

const RECT kDefaultPosition{0, 0, 100, 20};
const RECT kDefaultPastePosition{0, 0, 100, 30};
const RECT kDefaultListPosition{0, 0, 100, 100};
const RECT kDefaultListRecordPosition{0, 0, 200, 200};

// The POSITION entry replaced, or put first when the record has none (readers take the first one).
void PutPosition(CString& record, const RECT& rect)
{
    if (record.Find(CString("POSITION=")) >= 0) {
        SetRecordRect(record, "POSITION", rect);
    } else {
        CString position;
        AddRecordRect(position, "POSITION", rect);
        record = position + record;
    }
}

// Room reserved for an object's record: most fit, a button's with its link too, so building one
// rarely reallocates.
constexpr int kButtonRecordRoom = 1024;

// The section names prefix + "%03d" of one object kind: loading asks for every number of every
// kind and saving names every object, so the prefix is written once and each number in 0..999 only
// rewrites the three digits behind it, without the printf machinery (in place while the name is
// not shared with a copy, as the profile may keep one).
class NumberedSectionName {
public:
    explicit NumberedSectionName(const char* prefix) : m_prefix(prefix), m_prefixLength(int(std::strlen(prefix)))
    {
        m_name.AppendLatin1(prefix);
    }
    // The common case inline: three digits rewritten in place; the rest out of line.
    const CString& For(int number)
    {
        // The length test fails on the first call, when the name is still the bare prefix, and
        // after a number with four digits. UnitsInPlace can also give null; both cases go to
        // Renamed, which builds the name again behind the prefix.
        char16_t* out = number >= 0 && number <= 999 && m_name.GetLength() == m_prefixLength + 3
                            ? m_name.UnitsInPlace(m_prefixLength, 3)
                            : nullptr;
        if (!out)
            return Renamed(number);
        std::memcpy(out, kThreeDigits[static_cast<std::size_t>(number)].data(), 3 * sizeof(char16_t));
        return m_name;
    }

private:
    [[gnu::noinline]] const CString& Renamed(int number)
    {
        // Numbers outside the table must not index it, so they are formatted the slow way. The
        // result still begins with the prefix, which lets the next call cut it back to
        // m_prefixLength and go on as usual: after "TEXT-1000", number 5 gives "TEXT-" and then
        // "TEXT-005".
        if (number < 0 || number > 999) {
            m_name.Format("%s%03d", m_prefix, number); // starts with the prefix too
            return m_name;
        }
        m_name.Truncate(m_prefixLength);
        std::memcpy(m_name.AppendRoom(3), kThreeDigits[static_cast<std::size_t>(number)].data(), 3 * sizeof(char16_t));
        return m_name;
    }

    // The numbers 0..999 as "%03d" writes them.
    static constexpr std::array<std::array<char16_t, 3>, 1000> kThreeDigits = [] {
        // The table is computed at compile time, one entry for each number. For 47 the three units
        // are 0 + 47 / 100 = '0', 47 / 10 % 10 = '4' and 47 % 10 = '7'.
        std::array<std::array<char16_t, 3>, 1000> digits{};
        for (int n = 0; n < 1000; ++n)
            digits[static_cast<std::size_t>(n)] = {static_cast<char16_t>(u'0' + n / 100),
                                                   static_cast<char16_t>(u'0' + n / 10 % 10),
                                                   static_cast<char16_t>(u'0' + n % 10)};
        return digits;
    }();

    // The pointer is kept, not the text, so the prefix must outlive this object. The callers here
    // pass string literals or a prefix that lives through the call.
    const char* m_prefix;
    int m_prefixLength;
    CString m_name;
};

CString SectionName(const char* prefix, int number)
{
    // For returns a reference into the temporary, so the name has to be returned by value; a
    // reference would dangle once this statement ends.
    return NumberedSectionName(prefix).For(number);
}

bool IsStatic(const CUIBasisObj* object)
{
    return object->GetKind() == ObjectKind::Static;
}

// The run-time class answers as a dynamic_cast would, in a few steps.
bool IsButtonObject(const CUIBasisObj* object)
{
    return object->IsKindOf(RUNTIME_CLASS(CUIButton));
}

// The sections an object is saved in, a bit a kind: a button by its class, the others by the kind
// their type name names.
constexpr unsigned char kSavedImage = 1u << 0;
constexpr unsigned char kSavedButton = 1u << 1;
constexpr unsigned char kSavedStatic = 1u << 2;
constexpr unsigned char kSavedGroupBox = 1u << 3;
constexpr unsigned char kSavedTextViewer = 1u << 4;
constexpr unsigned char kSavedTooltip = 1u << 5;

unsigned char SavedKindsOf(const CUIBasisObj* object)
{
    // The result is a set of bits and not one kind: an object of class CUIButton whose type name
    // says Static gets both bits and is written to both sections. Kinds that add no bit here, such
    // as a list box, have no section of their own; a button's list box is saved with its button.
    unsigned char named = 0;
    switch (object->GetKind()) {
    case ObjectKind::Image:
        named = kSavedImage;
        break;
    case ObjectKind::Static:
        named = kSavedStatic;
        break;
    case ObjectKind::GroupBox:
        named = kSavedGroupBox;
        break;
    case ObjectKind::TextViewer:
        named = kSavedTextViewer;
        break;
    case ObjectKind::Tooltip:
        named = kSavedTooltip;
        break;
    case ObjectKind::Other:
    case ObjectKind::Button:
    case ObjectKind::Listbox:
        break;
    }
    return static_cast<unsigned char>(named | (IsButtonObject(object) ? kSavedButton : 0));
}

} // namespace

CObjManager::CObjManager()
{
    // Reset leaves the grid alone, so its step and snap setting are given here once and survive a
    // later Reset of the page.
    m_Grid.m_nStep = 10;
    m_Grid.m_bSnap = false;
    Reset();
}

CObjManager::~CObjManager()
{
    // The manager owns what is in m_Objects. Ids and counts are not given back one by one here,
    // because the tables that hold them go away with the manager.
    for (CUIBasisObj* object : m_Objects)
        delete object;
    m_Objects.RemoveAll();
}

// Limits

bool CObjManager::CheckLimit(int count, int limit, UINT stringId)
{
    // The result is true when there is no room, so callers stop on true. With a limit of 50, a
    // count of 49 still passes and a count of 50 is refused.
    if (count < limit)
        return false;
    // Outside edit mode the refusal is silent: the caller gets no object, and neither the text nor
    // the command is produced.
    if (!m_bEditMode)
        return true;
    // The text is stored before the command is sent, so that whoever handles the command finds the
    // finished message in m_strLimitText.
    m_strLimitText.Format(LoadMenuDocString(stringId), limit);
    if (m_nLimitCommandId && m_pWnd)
        m_pWnd->SendPageMessage(WM_COMMAND, m_nLimitCommandId, 0);
    return true;
}

bool CObjManager::CheckButtonLimit()
{
    return CheckLimit(m_nButtonCount, MAX_BUTTONS, IDS_BUTTON_LIMIT);
}

bool CObjManager::CheckItemLimit()
{
    return CheckLimit(m_nItemCount, MAX_ITEMS, IDS_ITEM_LIMIT);
}

bool CObjManager::CheckListboxLimit()
{
    return CheckLimit(m_nListboxCount, MAX_LISTBOXES, IDS_LISTBOX_LIMIT);
}

bool CObjManager::CheckTextAreaLimit()
{
    return CheckLimit(m_nTextAreaCount, MAX_TEXTAREAS, IDS_TEXTAREA_LIMIT);
}

bool CObjManager::CheckPopupMenuLimit()
{
    return CheckLimit(m_nPopupMenuCount, MAX_POPUPMENUS, IDS_POPUPMENU_LIMIT);
}

// Allocation

namespace {

// A new object with the id its table gave (none when the table is full); the count of its kind grows.
template <class Object> Object* Allocate(int id, int& count)
{
    // A negative id means the table had none left. It is tested before the object is made and
    // before the count grows, so a refusal changes nothing. The new object is not in m_Objects yet
    // and belongs to the caller until Append or SetListbox takes it.
    if (id < 0)
        return nullptr;
    Object* object = new Object;
    object->m_nID = id;
    ++count;
    return object;
}

} // namespace

CUIButton* CObjManager::NewButton()
{
    if (CheckButtonLimit())
        return nullptr;
    return Allocate<CUIButton>(m_IDManager.GetButtonId(), m_nButtonCount);
}

CUIStatic* CObjManager::NewStatic()
{
    if (CheckItemLimit())
        return nullptr;
    return Allocate<CUIStatic>(m_IDManager.GetObjectId(), m_nItemCount);
}

CUIImage* CObjManager::NewImage()
{
    if (CheckItemLimit())
        return nullptr;
    return Allocate<CUIImage>(m_IDManager.GetObjectId(), m_nItemCount);
}

CUIGroupBox* CObjManager::NewGroupBox()
{
    if (CheckItemLimit())
        return nullptr;
    return Allocate<CUIGroupBox>(m_IDManager.GetObjectId(), m_nItemCount);
}

CUITooltip* CObjManager::NewTooltip()
{
    if (CheckItemLimit())
        return nullptr;
    return Allocate<CUITooltip>(m_IDManager.GetObjectId(), m_nItemCount);
}

CUITextViewer* CObjManager::NewTextViewer()
{
    if (CheckItemLimit())
        return nullptr;
    return Allocate<CUITextViewer>(m_IDManager.GetObjectId(), m_nItemCount);
}

CUIListbox* CObjManager::NewListbox()
{
    if (CheckListboxLimit())
        return nullptr;
    return Allocate<CUIListbox>(m_IDManager.GetListboxId(), m_nListboxCount);
}

CUIPopupMenu* CObjManager::CreatePopupMenu()
{
    if (CheckPopupMenuLimit())
        return nullptr;
    // A menu gets no id and is never put into m_Objects; it is counted here and reached through
    // its button. The count goes down again in DeleteButton, so the caller must hand the menu to a
    // button, or the count stays too high.
    ++m_nPopupMenuCount;
    return new CUIPopupMenu;
}

// Creators

CRect CObjManager::SnappedPosition(const CString& record, const RECT& defaultRect) const
{
    CRect rect(ReadObjectPosition(record, defaultRect));
    m_Grid.SnapTopLeft(rect);
    return rect;
}

void CObjManager::Append(CUIBasisObj* object)
{
    // The object takes over the edit mode as it stands at this moment. From here on the manager
    // owns it, and it must leave through one of the removers so that its id and its place in the
    // count become free again.
    object->m_bEditMode = m_bEditMode;
    m_Objects.Add(object);
}

CUIButton* CObjManager::CreateButton(const CString& record)
{
    CUIButton* button = NewButton();
    if (!button)
        return nullptr;
    button->m_pGrid = &m_Grid;
    button->Create(record, m_rectBounds, m_pWnd, button->m_nID, SnappedPosition(record, kDefaultPosition));
    Append(button);
    // The record is remembered as it was passed in, not with the snapped position the button was
    // created at.
    m_strLastButtonRecord = record;
    return button;
}

CUIStatic* CObjManager::CreateStatic(const CString& record)
{
    CUIStatic* object = NewStatic();
    if (!object)
        return nullptr;
    object->m_pGrid = &m_Grid;
    object->Create(record, m_rectBounds, m_pWnd, object->m_nID, SnappedPosition(record, kDefaultPosition));
    Append(object);
    m_strLastStaticRecord = record;
    return object;
}

CUIImage* CObjManager::CreateImage(const CString& record)
{
    CUIImage* object = NewImage();
    if (!object)
        return nullptr;
    object->m_pGrid = &m_Grid;
    object->Create(record, m_rectBounds, m_pWnd, object->m_nID, SnappedPosition(record, kDefaultPosition));
    Append(object);
    m_strLastImageRecord = record;
    return object;
}

CUIGroupBox* CObjManager::CreateGroupBox(const CString& record)
{
    CUIGroupBox* object = NewGroupBox();
    if (!object)
        return nullptr;
    object->m_pGrid = &m_Grid;
    object->Create(record, m_pWnd, object->m_nID, m_rectBounds);
    Append(object);
    m_strLastGroupBoxRecord = record;
    return object;
}

CUITooltip* CObjManager::CreateTooltip(const CString& record)
{
    CUITooltip* object = NewTooltip();
    if (!object)
        return nullptr;
    object->m_pGrid = &m_Grid;
    object->Create(record, m_pWnd, object->m_nID, m_rectBounds);
    Append(object);
    return object;
}

CUITextViewer* CObjManager::CreateTextViewer(const CString& record)
{
    if (record.IsEmpty())
        return nullptr;
    CUITextViewer* object = NewTextViewer();
    if (!object)
        return nullptr;
    object->Create(record, m_pWnd, object->m_nID, m_rectBounds);
    Append(object);
    // A text area counts twice, as an item in NewTextViewer and as a text area here.
    // RemoveImageOrTextArea takes both counts back, which is why a text area must not go through
    // RemoveObject.
    ++m_nTextAreaCount;
    return object;
}

CUIButton* CObjManager::CreatePopupMenuButton(const CString& buttonRecord, const CString& itemsText)
{
    if (buttonRecord.IsEmpty() || itemsText.IsEmpty())
        return nullptr;
    CUIButton* button = CreateButton(buttonRecord);
    if (!button)
        return nullptr;
    CUIPopupMenu* menu = CreatePopupMenu();
    if (!menu) {
        // The button is already on the page at this point. It is taken off again with its id and
        // count, so that a refused menu does not leave half of the pair behind.
        RemoveButton(button);
        return nullptr;
    }
    menu->SetItemsText(itemsText);
    button->SetPopupMenu(menu);
    return button;
}

void CObjManager::AttachListbox(CUIButton* button, CUIListbox* listbox, const CString& record)
{
    listbox->m_pGrid = &m_Grid;
    listbox->Create(record, m_pWnd, listbox->m_nID, m_rectBounds);
    listbox->m_bEditMode = m_bEditMode;
    button->SetListbox(listbox);
}

CUIListbox* CObjManager::CreateListboxButton(const CString& listRecord, const CString& buttonRecord)
{
    if (listRecord.IsEmpty() || buttonRecord.IsEmpty())
        return nullptr;
    const CRect list(ReadObjectPosition(listRecord, kDefaultListPosition));
    CString record = buttonRecord;
    // The button goes 10 below the list, as wide as the list and 30 high. A list at (20, 20, 120,
    // 220) gives the button (20, 230, 120, 260). CreateButton then snaps that place to the grid
    // separately from the list.
    PutPosition(record, CRect(list.left, list.bottom + 10, list.right, list.bottom + 40));
    CUIButton* button = CreateButton(record);
    if (!button)
        return nullptr;
    CUIListbox* listbox = NewListbox();
    if (!listbox) {
        RemoveButton(button);
        return nullptr;
    }
    CString snappedRecord = listRecord;
    // AttachListbox creates the list box straight from its record without snapping, so the snapped
    // rectangle has to be put into the record first.
    PutPosition(snappedRecord, SnappedPosition(listRecord, kDefaultListPosition));
    AttachListbox(button, listbox, snappedRecord);
    return listbox;
}

CUIButton* CObjManager::CreateButtonWithAttachments(const CString& record)
{
    CUIButton* button = CreateButton(record);
    if (!button)
        return nullptr;
    if (button->HasPopupMenu()) {
        const int at = FindRecordKey(record, "POPUPMENU");
        CUIPopupMenu* menu = at >= 0 ? CreatePopupMenu() : nullptr;
        if (!menu) {
            RemoveButton(button);
            return nullptr;
        }
        // Skips the nine letters of POPUPMENU and the equals sign. Everything up to the end of the
        // record is taken as the items, so the menu has to be the last entry of the record.
        menu->SetItemsText(record.Mid(at + 10));
        button->SetPopupMenu(menu);
    } else if (button->HasListbox()) {
        const int at = FindRecordKey(record, "LISTBOX");
        CUIListbox* listbox = at >= 0 ? NewListbox() : nullptr;
        if (!listbox) {
            RemoveButton(button);
            return nullptr;
        }
        // Seven letters of LISTBOX and the equals sign are skipped, and the rest of the record is
        // the list's own record. Its POSITION is used for width and height; the place comes from
        // the button.
        CString listRecord = record.Mid(at + 8);
        const CRect list(ReadObjectPosition(listRecord, kDefaultListRecordPosition));
        // Above its button, as the button places it: a restored list box comes back where it was.
        const int left = button->m_rect.left;
        const int bottom = button->m_rect.top - 10;
        // This reverses the layout of CreateListboxButton, with a gap of 10 between the list's
        // bottom and the button's top. For a button at left 40 and top 300 and a list 200 wide and
        // 150 high, the list gets (40, 140, 240, 290).
        PutPosition(listRecord, CRect(left, bottom - list.Height(), left + list.Width(), bottom));
        AttachListbox(button, listbox, listRecord);
    }
    return button;
}

// Updaters

void CObjManager::Deselected(CUIBasisObj* object)
{
    object->Select(false);
    object->InvalidateArea();
}

void CObjManager::UpdateButton(CUIButton* button, const CString& record)
{
    if (!button)
        return;
    button->ApplyRecord(record, SnappedPosition(record, kDefaultPosition));
    Deselected(button);
}

void CObjManager::UpdateStatic(CUIStatic* object, const CString& record)
{
    if (!object)
        return;
    object->ApplyRecord(record, SnappedPosition(record, kDefaultPosition));
    Deselected(object);
}

void CObjManager::UpdateImage(CUIImage* object, const CString& record)
{
    if (!object)
        return;
    object->ApplyRecord(record, SnappedPosition(record, kDefaultPosition));
    Deselected(object);
}

void CObjManager::UpdateTextViewer(CUITextViewer* object, const CString& record)
{
    if (!object)
        return;
    object->ApplyRecord(record, SnappedPosition(record, kDefaultPosition));
    Deselected(object);
}

void CObjManager::UpdateObject(CUIBasisObj* object, const CString& record)
{
    UpdateObjectText(object, record);
}

void CObjManager::UpdateObjectText(CUIBasisObj* object, const CString& record)
{
    if (!object)
        return;
    object->UpdateText(record);
    Deselected(object);
}

void CObjManager::UpdatePopupMenu(CUIButton* button, const CString& itemsText)
{
    if (!button)
        return;
    CUIPopupMenu* menu = button->GetPopupMenu();
    if (!menu) {
        menu = CreatePopupMenu();
        // With the menu limit reached the button stays as it was, without a menu and with its
        // selection unchanged.
        if (!menu)
            return;
        button->SetPopupMenu(menu);
    }
    menu->SetItemsText(itemsText);
    Deselected(button);
}

void CObjManager::ApplyButtonStyle(const CString& record)
{
    // The buttons are restyled in array order, and the keys of the last one become the remembered
    // button record. A page without buttons keeps the record it had.
    CUIButton* last = nullptr;
    for (CUIBasisObj* object : m_Objects) {
        if (auto* button = dynamic_cast<CUIButton*>(object)) {
            button->ApplyStyle(CString(record));
            last = button;
        }
    }
    if (last) {
        m_strLastButtonRecord.Empty();
        last->WriteButtonKeys(m_strLastButtonRecord);
    }
}

// Removal

bool CObjManager::Detach(CUIBasisObj* object)
{
    // Takes the object out of the array and the tab list without deleting it. The result is false
    // for an object that is not on this page; the removers then stop before they touch ids, counts
    // or the object itself.
    const int count = m_Objects.GetSize();
    for (int i = count - 1; i >= 0; --i) {
        if (m_Objects[i] != object)
            continue;
        m_Objects.RemoveAt(i);
        // The tab-order list stays a list of the page's buttons.
        int place = 0;
        // The entries behind the removed one move up, since other loops stop at the first null. If
        // the gap lies among the places already given, the next place moves back too: for A B C
        // with two places given, removing B leaves A C and one place given.
        for (int k = 0; k < MAX_TAB_ORDER; ++k) {
            if (m_TabOrder[k] == object) {
                if (k < m_nNextTabPlace)
                    --m_nNextTabPlace;
                continue;
            }
            m_TabOrder[place++] = m_TabOrder[k];
        }
        while (place < MAX_TAB_ORDER)
            m_TabOrder[place++] = nullptr;
        return true;
    }
    return false;
}

void CObjManager::AfterRemoval()
{
    m_nSelected = -1;
    HideSelectFrame();
}

void CObjManager::DeleteButton(CUIButton* button)
{
    if (button->HasListbox() && button->GetListbox()) {
        // The list box's id is read and released while the button still holds the list box; after
        // SetListbox(nullptr) there is no way to reach it. List boxes have their own id table,
        // separate from the buttons' ids.
        m_IDManager.ReleaseListboxId(button->GetListbox()->m_nID);
        button->SetListbox(nullptr);
        m_nListboxCount = std::max(0, m_nListboxCount - 1);
    }
    if (button->HasPopupMenu() && button->GetPopupMenu()) {
        button->SetPopupMenu(nullptr);
        m_nPopupMenuCount = std::max(0, m_nPopupMenuCount - 1);
    }
    m_IDManager.ReleaseButtonId(button->m_nID);
    delete button;
    m_nButtonCount = std::max(0, m_nButtonCount - 1);
}

void CObjManager::RemoveButton(CUIButton* button)
{
    if (!button || !Detach(button))
        return;
    // Detach has already cleared the button out of m_Objects and m_TabOrder, so no pointer to it
    // is left there when it is deleted.
    DeleteButton(button);
    AfterRemoval();
}

void CObjManager::RemoveObject(CUIBasisObj* object)
{
    if (!object || !Detach(object))
        return;
    m_IDManager.ReleaseObjectId(object->m_nID);
    delete object;
    m_nItemCount = std::max(0, m_nItemCount - 1);
    AfterRemoval();
}

void CObjManager::RemoveImageOrTextArea(CUIBasisObj* object)
{
    if (!object)
        return;
    // The kind is asked for now because the object is deleted before the text area count is
    // adjusted.
    const bool textArea = object->IsTextViewer();
    if (!Detach(object))
        return;
    m_IDManager.ReleaseObjectId(object->m_nID);
    delete object;
    m_nItemCount = std::max(0, m_nItemCount - 1);
    if (textArea)
        m_nTextAreaCount = std::max(0, m_nTextAreaCount - 1);
    AfterRemoval();
}

void CObjManager::RemoveTooltip(CUIBasisObj* object)
{
    if (!object || !Detach(object))
        return;
    // FindTooltip keeps its answer in m_pTooltip, so the pointer has to be cleared before the
    // delete or the next look-up would return a freed object.
    if (m_pTooltip == object)
        m_pTooltip = nullptr;
    m_IDManager.ReleaseObjectId(object->m_nID);
    delete object;
    m_nItemCount = std::max(0, m_nItemCount - 1);
    AfterRemoval();
}

void CObjManager::DeleteObject(CUIBasisObj* object)
{
    if (!object)
        return;
    // The remover must fit the kind. Buttons have their own id table and may carry a list box or a
    // menu, text areas have a second count, and a tooltip may be cached in m_pTooltip. What
    // remains needs no more than its id and the item count.
    if (auto* button = dynamic_cast<CUIButton*>(object))
        RemoveButton(button);
    else if (object->IsImage() || object->IsTextViewer())
        RemoveImageOrTextArea(object);
    else if (object->IsTooltip())
        RemoveTooltip(object);
    else
        RemoveObject(object);
    if (m_pWnd)
        m_pWnd->InvalidatePage(true);
}

void CObjManager::DeleteAllObjects()
{
    // The loop walks a copy of the array, because the removers take entries out of m_Objects while
    // it runs. The copy holds the same pointers, and each object is deleted once.
    const CArray<CUIBasisObj*> objects = m_Objects;
    for (CUIBasisObj* object : objects) {
        if (auto* button = dynamic_cast<CUIButton*>(object))
            RemoveButton(button);
        else if (object->IsImage() || object->IsTextViewer())
            RemoveImageOrTextArea(object);
        else if (object->IsTooltip())
            RemoveTooltip(object);
        else
            RemoveObject(object);
    }
    m_Objects.RemoveAll();
    m_nButtonCount = 0;
    m_nItemCount = 0;
    m_nListboxCount = 0;
    m_nPopupMenuCount = 0;
    // No text area is left either: a stale count would refuse the next ones.
    m_nTextAreaCount = 0;
    // With no object left, the id tables start afresh, so a page loaded next begins with the full
    // range of ids.
    m_IDManager.Reset();
    m_nSelected = -1;
    m_pTooltip = nullptr;
}

void CObjManager::Reset()
{
    // The objects go first, while the window and the drag frame's window are still set: removing
    // an object hides the frame and invalidates its area. The window pointers are cleared further
    // down.
    DeleteAllObjects();
    m_nTextAreaCount = 0;
    m_strLastButtonRecord.Empty();
    m_strLastStaticRecord.Empty();
    m_strLastImageRecord.Empty();
    m_strLastGroupBoxRecord.Empty();
    m_strLimitText.Empty();
    m_bEditMode = false;
    m_DragFrame.Reset();
    m_DragFrame.m_pWnd = nullptr;
    m_pWnd = nullptr;
    m_bTabOrderMode = false;
    m_nNextTabPlace = 0;
    std::fill(std::begin(m_TabOrder), std::end(m_TabOrder), nullptr);
    m_pTooltip = nullptr;
    m_bObjectsLoaded = false;
    // The page's access settings go with its objects: a reused page must not keep the old password.
    m_AccessControl = CAccessControl();
}

// Lookup

CUIBasisObj* CObjManager::FindById(int id) const
{
    // Finds objects in the array. A list box is held by its button and not by m_Objects, so its id
    // leads to nothing here.
    for (int i = m_Objects.GetSize() - 1; i >= 0; --i)
        if (m_Objects[i]->m_nID == id)
            return m_Objects[i];
    return nullptr;
}

CUITooltip* CObjManager::FindTooltip()
{
    // The first tooltip found is remembered, which saves the walk on later calls. RemoveTooltip,
    // DeleteAllObjects and Reset clear the pointer; a new way of removing objects must do so too.
    if (m_pTooltip)
        return m_pTooltip;
    for (CUIBasisObj* object : m_Objects) {
        if (object->IsTooltip()) {
            m_pTooltip = dynamic_cast<CUITooltip*>(object);
            return m_pTooltip;
        }
    }
    return nullptr;
}

// Page file

CString CObjManager::ToPlaceholderPath(const CString& text) const
{
    CString result = text;
    // An empty project folder would give the search nothing to look for, so the text is then
    // returned as it is. The search ignores case as Windows paths do: with the folder C:\Menu,
    // "c:\menu\a.bmp" becomes "%CURRENTDIR%\a.bmp".
    if (!m_strProjectFolder.IsEmpty())
        ReplaceAllNoCase(result, m_strProjectFolder, kPlaceholder);
    return result;
}

CString CObjManager::FromPlaceholderPath(const CString& text) const
{
    CString result = text;
    // Unlike the way in, this search respects case, so the placeholder has to be stored exactly as
    // kPlaceholder spells it. Without a project folder it stays in the text.
    if (!m_strProjectFolder.IsEmpty())
        ReplaceAll(result, kPlaceholder, m_strProjectFolder);
    return result;
}

template <class Test>
bool CObjManager::SaveNumbered(CProfile& profile, const char* prefix, Test test, CString& record) const
{
    bool ok = true;
    int number = 0;
    NumberedSectionName section(prefix);
    for (int i = 0; i < m_Objects.GetSize(); ++i) {
        if (!test(i))
            continue;
        record.Truncate(0);
        m_Objects[i]->WriteRecord(record);
        // The number grows with the objects written and not with the array index: for image,
        // button, image the sections are IMAGE-000 and IMAGE-001. The write stands before "&& ok"
        // so that a failure does not keep the remaining objects from being written.
        ok = profile.WriteSection(section.For(number++), record) && ok;
    }
    return ok;
}

template <class Test> bool CObjManager::SaveButtonsWhere(CProfile& profile, Test test, CString& record) const
{
    bool ok = true;
    int number = 0;
    NumberedSectionName section("BUTTON-");
    for (int i = 0; i < m_Objects.GetSize(); ++i) {
        // The cast below is unchecked, so the test must let through nothing but objects of class
        // CUIButton. Both callers base it on IsButtonObject.
        if (test(i))
            ok =
                WriteButtonSection(profile, section.For(number++), static_cast<CUIButton*>(m_Objects[i]), record) && ok;
    }
    return ok;
}

bool CObjManager::SaveButtons(CProfile& profile) const
{
    CString record;
    record.Preallocate(kButtonRecordRoom);
    return SaveButtonsWhere(
        profile, [this](int i) { return IsButtonObject(m_Objects[i]); }, record);
}

bool CObjManager::SaveObjects(CProfile& profile) const
{
    // One walk finds each object's kind; each kind's sections then take its objects in their order.
    std::vector<unsigned char> kinds;
    kinds.reserve(static_cast<std::size_t>(m_Objects.GetSize()));
    for (const CUIBasisObj* object : m_Objects)
        kinds.push_back(SavedKindsOf(object));
    // Each test keeps a reference to kinds and looks objects up by index, so neither kinds nor
    // m_Objects may change until the last section has been written.
    const auto is = [&kinds](unsigned char kind) {
        return [&kinds, kind](int i) { return (kinds[static_cast<std::size_t>(i)] & kind) != 0; };
    };
    // One record for all objects: each is emptied, its room kept (the profile copies what it writes).
    CString record;
    record.Preallocate(kButtonRecordRoom);
    bool ok = SaveNumbered(profile, "IMAGE-", is(kSavedImage), record);
    ok = SaveButtonsWhere(profile, is(kSavedButton), record) && ok;
    ok = SaveNumbered(profile, "TEXT-", is(kSavedStatic), record) && ok;
    ok = SaveNumbered(profile, "GROUPBOX-", is(kSavedGroupBox), record) && ok;
    ok = SaveNumbered(profile, "TEXTAREA-", is(kSavedTextViewer), record) && ok;
    // The first tooltip area only.
    const auto tooltip = std::find_if(kinds.begin(), kinds.end(), [](unsigned char k) { return k & kSavedTooltip; });
    if (tooltip != kinds.end()) {
        record.Truncate(0);
        m_Objects[static_cast<int>(tooltip - kinds.begin())]->WriteRecord(record);
        ok = profile.WriteSection("TOOLTIP", record) && ok;
    }
    return ok;
}

bool CObjManager::WriteButtonSection(CProfile& profile, const CString& section, CUIButton* button,
                                     CString& record) const
{
    static const CString placeholder(kPlaceholder); // made once, not for every button
    if (!m_strProjectFolder.IsEmpty())
        button->m_Link.ReplaceInFiles(m_strProjectFolder, placeholder);
    // The inner block ends the writer's life before the record is handed to the profile, so
    // nothing is still writing into it. The link goes in as one nested LINK entry, because some of
    // its keys, such as OPTION, also occur among the button's own.
    record.Truncate(0); // keeps the room reserved
    {
        RecordWriter writer(record);
        button->WriteButtonEntries(writer);
        button->m_Link.WriteNestedRecord(writer, u"LINK");
    }
    // The button's record goes to the section first; the menu's items and the list box's record
    // then join it as further keys of the same section. ReadButtonSection expects them there.
    bool ok = profile.WriteSection(section, record);
    if (const CUIPopupMenu* menu = button->GetPopupMenu())
        menu->WriteItemKeys(section, profile);
    if (const CUIListbox* listbox = button->GetListbox()) {
        CString listRecord;
        listbox->WriteRecord(listRecord);
        ok = profile.WriteString(section, "LISTBOX", ToPlaceholderPath(listRecord)) && ok;
    }
    return ok;
}

CArray<int> CObjManager::NumberedSections(CProfile& profile, const CString& prefix)
{
    CArray<int> numbers;
    if (profile.IsMemoryMode()) {
        // A profile in memory has no list of its sections: every number is looked at.
        for (int n = 0; n <= kMaxSectionNumber; ++n)
            numbers.Add(n);
        return numbers;
    }
    CStringArray names;
    GetPrivateProfileSectionNamesW(names, profile.GetPath());
    // Marking numbers in a table and collecting them afterwards gives ascending order however the
    // file is sorted, and a number that occurs twice is returned once. Objects therefore come back
    // in the order in which they were numbered.
    std::vector<bool> present(kMaxSectionNumber + 1, false);
    const int length = prefix.GetLength();
    for (int i = 0; i < names.GetSize(); ++i) {
        CString name = names[i];
        name.Trim();
        // Exactly three characters must follow the prefix, whose case does not matter. For
        // BUTTON-, "button-007" counts as 7, while "BUTTON-7" and "BUTTON-0071" are passed over.
        if (name.GetLength() != length + 3 || name.Left(length).CompareNoCase(prefix) != 0)
            continue;
        int number = 0;
        bool digits = true;
        for (int k = length; k < length + 3; ++k) {
            const WCHAR ch = name[k];
            digits = digits && ch >= u'0' && ch <= u'9';
            // The sum is meaningless once a character is no digit, but then digits is false and
            // the number is never used as an index. Three digits give at most 999, the last place
            // of the table.
            number = number * 10 + (ch - u'0');
        }
        if (digits)
            present[static_cast<std::size_t>(number)] = true;
    }
    for (int n = 0; n <= kMaxSectionNumber; ++n)
        if (present[static_cast<std::size_t>(n)])
            numbers.Add(n);
    return numbers;
}

template <class Create>
void CObjManager::LoadNumbered(CProfile& profile, const char* prefix, const CString& keyList, const char* presenceKey,
                               bool objectMarksPresence, Create create)
{
    // The key that marks a saved object, OBJECT, then the record's keys: from a file in one look-up;
    // in memory, where every section number is asked, the record only for a saved object.
    const QString presence = QString::fromLatin1(presenceKey);
    std::vector<QStringView> keys{presence, u"OBJECT"};
    const bool oneLookUp = !profile.IsMemoryMode();
    if (oneLookUp)
        CProfile::AppendKeysOf(keyList, keys);
    std::vector<CString> values;
    for (int number : NumberedSections(profile, prefix)) {
        const CString section = SectionName(prefix, number);
        profile.ReadValues(section, keys, values);
        // An image without a picture and a text area without a text are still saved objects.
        if (values[0].IsEmpty() && !(objectMarksPresence && !values[1].IsEmpty()))
            continue;
        CString record;
        // In memory the vector ends after the two marker keys, so the record is read here and the
        // loop below has nothing to add. From a file it is the other way round: the values are
        // already there, and the loop builds the record from them.
        if (!oneLookUp)
            profile.ReadSection(section, keyList, record);
        for (std::size_t i = 2; i < keys.size(); ++i)
            AddRecordString(record, CString(keys[i].toString()), values[i]);
        create(section, record);
    }
}

void CObjManager::LoadObjects(CProfile& profile)
{
    // Objects already on the page are not removed first; the loaded ones are added to them. They
    // arrive grouped by kind, so the order between different kinds is not kept over a save and a
    // load, while the order within one kind is.
    m_bObjectsLoaded = true;
    LoadImages(profile);
    LoadGroupBoxes(profile);
    LoadStatics(profile);
    LoadButtons(profile);
    LoadTextViewers(profile);
    LoadTooltip(profile);
    m_AccessControl.Load(profile);
}

void CObjManager::LoadImages(CProfile& profile)
{
    CString keys;
    CUIImage::GetKeyList(keys);
    LoadNumbered(profile, "IMAGE-", keys, "IMAGEFILE", true,
                 [this](const CString&, const CString& record) { CreateImage(record); });
}

void CObjManager::LoadGroupBoxes(CProfile& profile)
{
    CString keys;
    CUIGroupBox::GetKeyList(keys);
    LoadNumbered(profile, "GROUPBOX-", keys, "OBJECT", false,
                 [this](const CString&, const CString& record) { CreateGroupBox(record); });
}

void CObjManager::LoadStatics(CProfile& profile)
{
    CString keys;
    CUIStatic::GetKeyList(keys);
    LoadNumbered(profile, "TEXT-", keys, "TEXTCOLOR", false,
                 [this](const CString&, const CString& record) { CreateStatic(record); });
}

void CObjManager::LoadButtons(CProfile& profile)
{
    // No record keys are asked for, as this pass just finds the sections that hold a button. The
    // record passed to the function is ignored, and ReadButtonSection reads the section itself
    // because link, menu and list box need treatment of their own.
    LoadNumbered(profile, "BUTTON-", CString(), "TYPE", false,
                 [this, &profile](const CString& section, const CString&) { ReadButtonSection(profile, section); });
}

void CObjManager::LoadTextViewers(CProfile& profile)
{
    CString keys;
    CUITextViewer::GetKeyList(keys);
    LoadNumbered(profile, "TEXTAREA-", keys, "TEXTFILE", true,
                 [this](const CString&, const CString& record) { CreateTextViewer(record); });
}

void CObjManager::LoadTooltip(CProfile& profile)
{
    CString keys;
    CUITooltip::GetKeyList(keys);
    CString record;
    // There is one tooltip section without a number and no test for its presence: CreateTooltip is
    // called with whatever was read, so a page without that section gets a tooltip object too, as
    // long as the item limit allows it.
    profile.ReadSection("TOOLTIP", keys, record);
    CreateTooltip(record);
}

void CObjManager::ReadButtonSection(CProfile& profile, const CString& section)
{
    // The button's keys, its LINK and its LISTBOX, read in one look-up.
    CString keyList;
    CUIButton::GetKeyList(keyList);
    std::vector<QStringView> keys;
    CProfile::AppendKeysOf(keyList, keys);
    // LINK sits right behind the button's keys and LISTBOX one place further, so the values are
    // found at linkAt and linkAt + 1. Another key has to go behind these two or the indexes must
    // follow.
    const std::size_t linkAt = keys.size();
    keys.push_back(u"LINK");
    keys.push_back(u"LISTBOX");
    std::vector<CString> values;
    profile.ReadValues(section, keys, values);
    CString record;
    for (std::size_t i = 0; i < linkAt; ++i)
        AddRecordString(record, CString(keys[i].toString()), values[i]);
    CString link = values[linkAt];
    CProfile::CutLinkComment(link);
    // Inside the button's section the link is a single value with its own separator. Turned into a
    // flat record, it can be appended for CreateButton and also be read on its own by the link.
    ReplaceChar(link, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);
    record += link;
    CUIButton* button = CreateButton(record);
    if (!button)
        return;
    // In the flat record the button's OPTION hides the link's own one: the link takes its nested record.
    button->m_Link.ReadRecord(link);
    if (button->HasPopupMenu()) {
        // If the menu limit is reached while loading, the button stays on the page without its
        // menu. This differs from CreateButtonWithAttachments, which takes the button off again.
        // The list box below is treated in the same way.
        if (CUIPopupMenu* menu = CreatePopupMenu()) {
            menu->ReadItemKeys(section, profile);
            button->SetPopupMenu(menu);
        }
    }
    if (button->HasListbox()) {
        if (CUIListbox* listbox = NewListbox())
            AttachListbox(button, listbox, FromPlaceholderPath(values[linkAt + 1]));
    }
}

// Paste

void CObjManager::PasteObject(const CString& source, bool placeAtCorner)
{
    CString record = source;
    if (placeAtCorner) {
        const CRect rect(ReadObjectPosition(record, kDefaultPastePosition));
        // The object keeps its size and moves to the lower left corner of the page. With a page
        // bottom of 450, an object 100 wide and 30 high lands at (0, 420, 100, 450).
        PutPosition(record, CRect(0, m_rectBounds.bottom - rect.Height(), rect.Width(), m_rectBounds.bottom));
    }
    const CString type = GetRecordString(record, "OBJECT", "-");
    CUIBasisObj* created = nullptr;
    if (IsButtonType(type)) {
        created = CreateButtonWithAttachments(record);
    } else if (IsStaticType(type)) {
        created = CreateStatic(record);
    } else if (IsImageType(type)) {
        created = CreateImage(record);
    } else if (IsGroupBoxType(type)) {
        created = CreateGroupBox(record);
    } else if (IsTextViewerType(type)) {
        created = CreateTextViewer(record);
    } else if (IsTooltipType(type)) {
        // A page has one tooltip area, so pasting does not add a second. An enabled tooltip is
        // left alone, and a disabled one takes over the pasted record but keeps its present place.
        // Both paths use the source record, so placeAtCorner has no effect on a tooltip.
        CUITooltip* tooltip = FindTooltip();
        if (!tooltip) {
            CreateTooltip(source);
        } else if (!tooltip->m_bTooltipEnabled) {
            CString update = source;
            PutPosition(update, tooltip->m_rect);
            UpdateObject(tooltip, update);
        }
        return;
    }
    // The old selection is given up only when an object was really created; if a limit refused it,
    // the selection stays.
    if (created) {
        DeselectAll();
        created->Select(true);
    }
}

void CObjManager::SetTooltipText(const CString& text)
{
    CUITooltip* tooltip = FindTooltip();
    if (!tooltip)
        return;
    CClientDC dc(m_pWnd ? m_pWnd->GetPageWnd() : nullptr);
    tooltip->SetShownText(&dc, text);
}

// Selection and lookup

CUIBasisObj* CObjManager::GetSelectedObject()
{
    // This is more than a query: m_nSelected is worked out again from the objects' own flags, and
    // becomes -1 when none is selected. If several are, the one latest in the array wins.
    m_nSelected = -1;
    for (int i = m_Objects.GetSize() - 1; i >= 0; --i) {
        if (m_Objects[i]->m_bSelected) {
            m_nSelected = i;
            return m_Objects[i];
        }
    }
    return nullptr;
}

int CObjManager::HitTest(const POINT& pt) const
{
    // Goes from the end of the array, so where rectangles overlap the object added later is found.
    // The order of kinds that Draw uses plays no part here.
    for (int i = m_Objects.GetSize() - 1; i >= 0; --i)
        if (m_Objects[i]->m_rect.PtInRect(pt))
            return i;
    return -1;
}

void CObjManager::DeselectAll()
{
    for (CUIBasisObj* object : m_Objects)
        object->Select(false);
}

void CObjManager::EnableAll()
{
    for (CUIBasisObj* object : m_Objects)
        object->Enable(true);
}

CUIButton* CObjManager::FindHoveredButton() const
{
    for (int i = m_Objects.GetSize() - 1; i >= 0; --i)
        if (m_Objects[i]->IsButton() && (m_Objects[i]->m_dwStyle & UIOBJ_STYLE_HOVER))
            return dynamic_cast<CUIButton*>(m_Objects[i]);
    return nullptr;
}

void CObjManager::SelectObjectById(int id, UINT flags, int x, int y)
{
    if (!m_bEditMode)
        return;
    const bool wasSelected = GetSelectedObject() != nullptr;
    DeselectAll();
    if (wasSelected) {
        if (m_pWnd)
            m_pWnd->InvalidatePage(true);
        m_nSelected = -1;
    }
    if (CUIBasisObj* object = FindById(id)) {
        object->Enable(false);
        object->OnLButtonDown(flags, x, y);
    }
}

// Mouse and painting

void CObjManager::OnLButtonDown(UINT flags, int x, int y)
{
    if (m_bEditMode && m_bTabOrderMode) {
        TabOrderClick(POINT{x, y});
        return;
    }
    // The old index is kept so that the former selection can be cleared once another object has
    // taken the click. When no object takes it, the method returns before that step.
    const int previous = m_nSelected;
    m_nSelected = -1;
    auto offer = [&](auto test) {
        for (int i = 0; i < m_Objects.GetSize(); ++i) {
            CUIBasisObj* object = m_Objects[i];
            if (!test(object))
                continue;
            // The object decides for itself whether the click is meant for it; the manager reads
            // the answer from m_bSelected afterwards. Objects behind the first selected one do not
            // get the click in this pass.
            object->OnLButtonDown(flags, x, y);
            if (object->m_bSelected)
                return i;
        }
        return -1;
    };
    // Buttons are painted last and are asked first. Group boxes, texts and images follow, and the
    // last pass offers the click to all objects, which is where text areas and the tooltip get
    // their turn.
    int selected = offer([](const CUIBasisObj* o) { return o->IsButton(); });
    if (selected < 0)
        selected = offer([](const CUIBasisObj* o) { return o->IsGroupBox(); });
    if (selected < 0)
        selected = offer(IsStatic);
    if (selected < 0)
        selected = offer([](const CUIBasisObj* o) { return o->IsImage(); });
    if (selected < 0)
        selected = offer([](const CUIBasisObj*) { return true; });
    if (selected < 0)
        return;
    m_nSelected = selected;
    // The range check is needed because the array may have become shorter since the old index was
    // stored.
    if (previous >= 0 && previous < m_Objects.GetSize() && previous != selected)
        m_Objects[previous]->Select(false);
}

void CObjManager::OnMouseMove(UINT flags, int x, int y)
{
    const CUIBasisObj* selected = GetSelectedObject();
    // While the selected object is locked in place, the move reaches neither the drag frame nor
    // any other object.
    if (selected && selected->m_bPosLock)
        return;
    if (m_DragFrame.m_bVisible)
        m_DragFrame.OnMouseMove(flags, POINT{x, y});
    for (CUIBasisObj* object : m_Objects)
        object->OnMouseMove(flags, x, y);
}

void CObjManager::OnLButtonUp(UINT flags, int x, int y)
{
    m_nSelected = -1;
    for (CUIBasisObj* object : m_Objects)
        object->OnLButtonUp(flags, x, y);
    if (!GetSelectedObject())
        HideSelectFrame();
}

void CObjManager::Draw(CDC* pDC)
{
    auto layer = [&](auto test) {
        for (CUIBasisObj* object : m_Objects)
            if (test(object))
                object->Draw(pDC);
    };
    // The order of the layers decides what covers what: images at the bottom, then the tooltip
    // area, group boxes, texts, text areas and buttons. In edit mode the drag frame and the grid
    // come over everything. Within a layer the later object in the array covers the earlier one.
    layer([](const CUIBasisObj* o) { return o->IsImage(); });
    if (CUITooltip* tooltip = FindTooltip())
        tooltip->Draw(pDC);
    layer([](const CUIBasisObj* o) { return o->IsGroupBox(); });
    layer(IsStatic);
    layer([](const CUIBasisObj* o) { return o->IsTextViewer(); });
    layer([](const CUIBasisObj* o) { return o->IsButton(); });
    if (m_bEditMode) {
        if (m_DragFrame.m_bVisible)
            m_DragFrame.Draw(pDC);
        m_Grid.DrawGrid(pDC);
    }
}

// Drag frame

void CObjManager::SetDragFrame(const RECT& rect)
{
    // Window and bounds are copied anew each time, since the manager's own may have changed since
    // the last drag. They are set before SetFrame so that the frame is placed with the current
    // values.
    m_DragFrame.m_pWnd = m_pWnd;
    m_DragFrame.m_rectBounds = m_rectBounds;
    m_DragFrame.SetFrame(rect);
    m_DragFrame.m_bVisible = true;
    m_DragFrame.Invalidate();
}

void CObjManager::ShowDragFrame(const POINT& pt)
{
    SetDragFrame(CRect(pt.x, pt.y, pt.x + kDragFrameWidth, pt.y + kDragFrameHeight));
}

void CObjManager::StartDragFrame(const POINT& pt)
{
    // The old selection and any frame still showing are cleared before the new one appears. The
    // button press is passed to the frame last, when it already has its rectangle.
    DeselectAll();
    m_nSelected = -1;
    HideSelectFrame();
    ShowDragFrame(pt);
    m_DragFrame.OnLButtonDown(MK_LBUTTON, pt);
}

CRect CObjManager::EndDragFrame(const POINT& pt)
{
    DeselectAll();
    EnableAll();
    m_nSelected = -1;
    // The rectangle is copied before OnLButtonUp, which hides and resets the frame when nothing is
    // selected. If no frame is showing, the caller gets a default CRect.
    const CRect result = m_DragFrame.m_bVisible ? m_DragFrame.m_rectFrame : CRect();
    OnLButtonUp(0, pt.x, pt.y);
    HideSelectFrame();
    if (m_pWnd) {
        m_pWnd->InvalidatePage(true);
        m_pWnd->UpdatePage();
    }
    return result;
}

void CObjManager::HideSelectFrame()
{
    // The frame's area is invalidated before the reset, while the frame still has its window and
    // place. A frame that was never given a window has nothing to repaint.
    if (m_DragFrame.m_pWnd)
        m_DragFrame.Invalidate();
    m_DragFrame.Reset();
}

// Layout and tab order

void CObjManager::AlignButtonsHorizontally(int startX, int startY, int width, int height, int gapX, int gapY)
{
    NumberButtons();
    int x = startX;
    int y = startY;
    for (CUIBasisObj* object : m_Objects) {
        auto* button = dynamic_cast<CUIButton*>(object);
        if (!button)
            continue;
        // Buttons that show a picture keep their own size, so the width and height passed in apply
        // to the others. The step to the next place uses the size of the button just placed.
        const bool ownSize = button->m_ButtonType.IsName("BITMAP") || button->m_ButtonType.IsName("IMAGE");
        const int w = ownSize ? button->m_rect.Width() : width;
        const int h = ownSize ? button->m_rect.Height() : height;
        button->SetPosition(x, y, x + w, y + h, false);
        // The right side equals x + w + gapX + w, the right edge of a next button of the same
        // width. On a page 620 wide with x = 10, w = 200 and a gap of 10, it is 420 after the
        // first button, which fits, and 630 after the second, so the third starts a new row.
        if (m_rectBounds.Width() < gapX + 2 * (x + w) - x) {
            x = startX;
            y = y + h + gapY;
        } else {
            x = x + w + gapX;
        }
    }
}

void CObjManager::AlignButtonsVertically(int startX, int startY, int width, int height, int gapX, int gapY)
{
    NumberButtons();
    int x = startX;
    int y = startY;
    for (CUIBasisObj* object : m_Objects) {
        auto* button = dynamic_cast<CUIButton*>(object);
        if (!button)
            continue;
        const bool ownSize = button->m_ButtonType.IsName("BITMAP") || button->m_ButtonType.IsName("IMAGE");
        const int w = ownSize ? button->m_rect.Width() : width;
        const int h = ownSize ? button->m_rect.Height() : height;
        button->SetPosition(x, y, x + w, y + h, false);
        // The same look ahead downwards: y + h + gapY + h is the bottom edge of a next button of
        // equal height. With a page height of 450, a start at 10, h = 100 and a gap of 10, buttons
        // stand at 10, 120, 230 and 340 before a new column begins.
        if (m_rectBounds.Height() < gapY + 2 * (y + h) - y) {
            y = startY;
            x = x + w + gapX;
        } else {
            y = y + h + gapY;
        }
    }
}

void CObjManager::NumberButtons()
{
    // The list is filled from the front and padded with null, and the other loops rely on the
    // first null as its end. Shown numbers start at 1, so place 0 has number 1. Buttons beyond
    // MAX_TAB_ORDER are not listed and keep the number they had.
    std::fill(std::begin(m_TabOrder), std::end(m_TabOrder), nullptr);
    int place = 0;
    for (CUIBasisObj* object : m_Objects) {
        auto* button = dynamic_cast<CUIButton*>(object);
        if (!button || place >= MAX_TAB_ORDER)
            continue;
        button->m_nTabNumber = place + 1;
        m_TabOrder[place++] = button;
    }
}

void CObjManager::ShowTabNumbers(bool on)
{
    // Numbers are always taken afresh from the array, which means that a new order has to be in
    // m_Objects before this is called. EndTabOrderMode follows that order.
    NumberButtons();
    for (CUIBasisObj* object : m_Objects)
        if (auto* button = dynamic_cast<CUIButton*>(object))
            button->m_bShowTabNumber = on;
}

int CObjManager::ButtonCountInArray() const
{
    int count = 0;
    for (CUIBasisObj* object : m_Objects)
        if (object->IsButton())
            ++count;
    return count;
}

void CObjManager::TabOrderClick(const POINT& pt)
{
    int found = -1;
    for (int i = 0; i < MAX_TAB_ORDER && m_TabOrder[i]; ++i) {
        if (m_TabOrder[i]->m_rect.PtInRect(pt)) {
            found = i;
            break;
        }
    }
    // A click that hits no listed button ends the mode, and the order reached so far is kept.
    if (found < 0) {
        EndTabOrderMode();
    } else {
        // A button that has its place already keeps it, so the list stays a permutation.
        if (found >= m_nNextTabPlace) {
            CUIButton* clicked = m_TabOrder[found];
            // The buttons between the next free place and the clicked one move back by one, and
            // the clicked one takes the free place. For A B C D with one place given, a click on C
            // turns the list into A C B D, with two places given.
            for (int i = found; i > m_nNextTabPlace; --i)
                m_TabOrder[i] = m_TabOrder[i - 1];
            m_TabOrder[m_nNextTabPlace++] = clicked;
            for (int i = 0; i < MAX_TAB_ORDER && m_TabOrder[i]; ++i)
                m_TabOrder[i]->m_nTabNumber = i + 1;
        }
        if (m_nNextTabPlace >= ButtonCountInArray())
            EndTabOrderMode();
    }
    if (m_pWnd) {
        m_pWnd->InvalidatePage(true);
        m_pWnd->UpdatePage();
    }
}

void CObjManager::EndTabOrderMode()
{
    // The new order: the listed buttons still on the page, then any button the list does not hold.
    std::vector<CUIButton*> order;
    for (int i = 0; i < MAX_TAB_ORDER && m_TabOrder[i]; ++i) {
        CUIButton* button = m_TabOrder[i];
        const bool onPage = std::find(m_Objects.begin(), m_Objects.end(), button) != m_Objects.end();
        if (onPage && std::find(order.begin(), order.end(), button) == order.end())
            order.push_back(button);
    }
    for (CUIBasisObj* object : m_Objects) {
        auto* button = dynamic_cast<CUIButton*>(object);
        if (button && std::find(order.begin(), order.end(), button) == order.end())
            order.push_back(button);
    }
    // Slots in the array that hold a button are refilled in the new order; other objects keep
    // their index. With button A, an image and button B, and the new order B A, the array becomes
    // B, image, A. The order list is completed from the array above, so that no button gets lost
    // or appears twice.
    std::size_t next = 0;
    for (int i = 0; i < m_Objects.GetSize(); ++i)
        if (m_Objects[i]->IsButton())
            m_Objects[i] = order[next++];
    ShowTabNumbers(false);
    m_bTabOrderMode = false;
}

CString CObjManager::GetObjectListText() const
{
    CString text;
    for (CUIBasisObj* object : m_Objects) {
        CString record;
        object->WriteRecord(record);
        // The id is not part of what WriteRecord gives, so it is added as CTRLID. A tab ends each
        // record, the last one included, and a page without objects gives an empty text.
        AddRecordInt(record, "CTRLID", object->m_nID);
        text += record + "\t";
    }
    return text;
}
