// CZUMO_LogFont: a logical font that travels in settings records as the FONT entry.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/LogFont.h"

class RecordWriter;

class CZUMO_LogFont : public CObject {
public:
    CZUMO_LogFont() = default;

    // Face "ARIAL", height -13, weight 400, character set 1, all other fields 0.
    void SetDefaults();
    // The face name, at most LF_FACESIZE - 1 characters (a longer name is cut).
    void SetFaceName(const CString& face);
    CString GetFaceName() const;

    // Appends "FONT=(face,height,width,escapement,orientation,weight,italic,underline,strikeout,
    // charset,outprecision,clipprecision,quality,pitchandfamily)".
    void WriteRecord(CString& record) const;
    // The same entry among the entries a writer appends.
    void WriteRecord(RecordWriter& writer) const;
    // Sets the font from the FONT entry; the defaults where the entry is missing or too short.
    void ReadRecord(const CString& record);

    LOGFONTW m_lf;

private:
    // The units of the face name before its first zero (all LF_FACESIZE without one).
    int FaceNameLength() const;
};
