// CZipper: the adaptive range decoder of the packed file format, and the model it shares with the packer.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// Adaptive order-0 model over the 256 byte values. Besides the count of every symbol it keeps the
// sum of the counts of every run of 16 symbols, so that a symbol is found by one short scan over
// the runs and one inside a run instead of a walk over all symbols below it.
struct FrequencyModel {
    static constexpr int kSymbols = 256;
    static constexpr int kGroupShift = 4;
    static constexpr int kGroupSize = 1 << kGroupShift;
    static constexpr int kGroups = kSymbols / kGroupSize;

    DWORD counts[kSymbols];
    DWORD groupSums[kGroups];
    DWORD total;
    DWORD increment; // added to a symbol's count each time it is coded
    DWORD limit;     // a total above this halves every count
    int adaptive;
};

struct RangeDecoderState {
    DWORD low;
    DWORD code;
    DWORD range;
    const BYTE* input;
    const BYTE* inputEnd;
    int error; // 0, or CZipper's error code
};

// Every count 1, total 256, increment 32, limit 65536, adaptive.
void InitFrequencyModel(FrequencyModel& model);
// The sum of the counts of all symbols below `symbol`.
DWORD CumulativeStart(const FrequencyModel& model, int symbol);
// The symbol s with start(s) <= value < start(s) + count(s); value must be below the total.
int FindSymbol(const FrequencyModel& model, DWORD value, DWORD& start);
// Counts `symbol` once more; above the limit every count is halved, rounding up.
void UpdateFrequencyModel(FrequencyModel& model, int symbol);

// Low 0, full range, the code from the first four input bytes, most significant first.
void InitRangeDecoder(RangeDecoderState& state, const BYTE* input, DWORD inputSize);
// Narrows the state's range (already divided by the total) to the symbol and shifts in input bytes
// until the range is large enough again.
void NarrowAndNormalize(const FrequencyModel& model, RangeDecoderState& state, DWORD start, int symbol);
// The next symbol (0 to 255), or -1 with error 1 when the code lies outside the model's total.
int RangeDecodeSymbol(FrequencyModel& model, RangeDecoderState& state);

class CZipper : public CObject {
public:
    enum { errNone = 0, errSymbolOutsideRange = 1, errInputExhausted = 2 };

    // Decodes `length` bytes from `input` (inputSize bytes of range-coded data) into `output`.
    // Returns the error code (0 on success); on an error the failing byte is not stored.
    int DecodeBlock(const BYTE* input, DWORD inputSize, BYTE* output, DWORD length);

    int GetErrorCode() const { return m_errorCode; }
    const CString& GetErrorText() const { return m_errorText; }

private:
    int m_errorCode = errNone;
    CString m_errorText;
};
