/*
 * Decodes range-coded bytes against a frequency model that adapts as it goes. For each output byte
 * the decoder divides its range by the model's total, turns the offset of code from low into a
 * value below that total, searches the symbol owning that value, narrows the range to it and then
 * raises its count. Input bytes are pulled in only while narrowing, and running out of them is
 * recorded in the decoder state rather than returned. Model and state must both be initialised
 * before the first symbol. The functions outside the namespace run the same inlined steps one at a
 * time.
 */
#include "CZipper.h"

namespace {

constexpr DWORD kTop = 1u << 24;
constexpr DWORD kBottom = 1u << 16;

inline BYTE NextInputByte(RangeDecoderState& state)
{
    if (state.input >= state.inputEnd) {
        // The caller still gets a 0 byte, so the current step finishes normally; DecodeBlock sees
        // the error once the symbol is complete.
        state.error = CZipper::errInputExhausted;
        return 0;
    }
    return *state.input++;
}

// The steps of the decode loop, inlined into DecodeBlock; the named functions below give them one by one.

// Halves every count, rounding up, so that no count drops to 0.
void Rescale(FrequencyModel& model)
{
    // The sums are rebuilt from the halved counts, because rounding up makes them differ from half
    // the old sums: a count of 5 becomes 3, and 1 stays 1.
    DWORD total = 0;
    for (int g = 0; g < FrequencyModel::kGroups; ++g) {
        DWORD sum = 0;
        for (int i = 0; i < FrequencyModel::kGroupSize; ++i) {
            DWORD& count = model.counts[(g << FrequencyModel::kGroupShift) + i];
            count -= count / 2;
            sum += count;
        }
        model.groupSums[g] = sum;
        total += sum;
    }
    model.total = total;
}

[[gnu::always_inline]] inline void Update(FrequencyModel& model, int symbol)
{
    if (!model.adaptive)
        return;
    model.counts[symbol] += model.increment;
    model.groupSums[symbol >> FrequencyModel::kGroupShift] += model.increment;
    model.total += model.increment;
    // A fresh model reaches exactly 65536 after 2040 updates (256 + 2040 * 32) and is first
    // rescaled on the 2041st. Keeping the total at or below kBottom ensures that a normalised
    // range divided by it is at least 1.
    if (model.total > model.limit)
        Rescale(model);
}

// The value must be below the total, since neither scan has a bound of its own. In a fresh model,
// value 37 skips groups 0 and 1 (below becomes 32), then symbols 32 to 36, and gives symbol 37
// with start 37.
[[gnu::always_inline]] inline int Search(const FrequencyModel& model, DWORD value, DWORD& start)
{
    DWORD below = 0;
    int group = 0;
    while (below + model.groupSums[group] <= value)
        below += model.groupSums[group++];
    int symbol = group << FrequencyModel::kGroupShift;
    while (below + model.counts[symbol] <= value)
        below += model.counts[symbol++];
    start = below;
    return symbol;
}

[[gnu::always_inline]] inline void Narrow(const FrequencyModel& model, RangeDecoderState& state, DWORD start,
                                          int symbol)
{
    state.low += state.range * start;
    state.range *= model.counts[symbol];
    for (;;) {
        // A result below kTop means both ends of the range share their top byte, which is then
        // settled and can be shifted out.
        if ((state.low ^ (state.low + state.range)) >= kTop) {
            if (state.range >= kBottom)
                break;
            // The range is small but straddles a top-byte boundary, so it is cut to end at the
            // next multiple of kBottom. With low 0x12FFFFF0 and range 0x20 it becomes 0x10, which
            // lets the shifting go on.
            state.range = (0 - state.low) & (kBottom - 1);
        }
        state.code = (state.code << 8) | NextInputByte(state);
        state.range <<= 8;
        state.low <<= 8;
    }
}

[[gnu::always_inline]] inline int DecodeSymbol(FrequencyModel& model, RangeDecoderState& state)
{
    state.range /= model.total;
    const DWORD value = (state.code - state.low) / state.range;
    // The division by the total drops a remainder, so a code can lie past the last symbol. With
    // total 256 and range 0xFFFFFFFF the step is 0xFFFFFF, and an offset of 0xFFFFFFFF gives 256.
    if (value >= model.total) {
        state.error = CZipper::errSymbolOutsideRange;
        return -1;
    }
    DWORD start = 0;
    const int symbol = Search(model, value, start);
    // Narrowing has to use the count with which the symbol was found, so the model is updated only
    // afterwards.
    Narrow(model, state, start, symbol);
    Update(model, symbol);
    return symbol;
}

} // namespace

void InitFrequencyModel(FrequencyModel& model)
{
    for (DWORD& count : model.counts)
        count = 1;
    for (DWORD& sum : model.groupSums)
        sum = FrequencyModel::kGroupSize;
    model.total = FrequencyModel::kSymbols;
    model.increment = 32;
    model.limit = 65536;
    model.adaptive = 1;
}

// Gives the same start that FindSymbol reports for the symbol. For 37 it adds groups 0 and 1, then
// the counts of symbols 32 to 36.
DWORD CumulativeStart(const FrequencyModel& model, int symbol)
{
    const int group = symbol >> FrequencyModel::kGroupShift;
    DWORD start = 0;
    for (int g = 0; g < group; ++g)
        start += model.groupSums[g];
    for (int s = group << FrequencyModel::kGroupShift; s < symbol; ++s)
        start += model.counts[s];
    return start;
}

int FindSymbol(const FrequencyModel& model, DWORD value, DWORD& start)
{
    return Search(model, value, start);
}

void UpdateFrequencyModel(FrequencyModel& model, int symbol)
{
    Update(model, symbol);
}

void InitRangeDecoder(RangeDecoderState& state, const BYTE* input, DWORD inputSize)
{
    state.low = 0;
    state.range = 0xFFFFFFFF;
    state.error = 0;
    // The state only points into the caller's buffer, which must outlive the decoding.
    state.input = input;
    state.inputEnd = input + inputSize;
    state.code = 0;
    // Input shorter than four bytes is filled up with zeros and leaves errInputExhausted in the
    // state.
    for (int i = 0; i < 4; ++i)
        state.code = (state.code << 8) | NextInputByte(state);
}

void NarrowAndNormalize(const FrequencyModel& model, RangeDecoderState& state, DWORD start, int symbol)
{
    Narrow(model, state, start, symbol);
}

int RangeDecodeSymbol(FrequencyModel& model, RangeDecoderState& state)
{
    return DecodeSymbol(model, state);
}

// Every call starts with a fresh model, so blocks decode independently of each other. The output
// buffer must hold length bytes; after an error, the bytes before the failing one remain in it.
int CZipper::DecodeBlock(const BYTE* input, DWORD inputSize, BYTE* output, DWORD length)
{
    m_errorText.Empty();
    m_errorCode = errNone;
    FrequencyModel model;
    InitFrequencyModel(model);
    RangeDecoderState initial;
    InitRangeDecoder(initial, input, inputSize);
    RangeDecoderState state = initial; // a copy whose address is not taken stays in registers
    for (DWORD i = 0; i < length; ++i) {
        const int symbol = DecodeSymbol(model, state);
        if (state.error != 0) {
            m_errorCode = state.error;
            m_errorText = m_errorCode == errSymbolOutsideRange ? "Decode error: Symbol outside range"
                                                               : "Decode error: Could not input compressed data";
            break;
        }
        output[i] = static_cast<BYTE>(symbol);
    }
    return m_errorCode;
}
