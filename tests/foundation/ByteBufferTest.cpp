/*
 * Exercises one buffer through allocation, copying, release and failed allocation, checking
 * pointer, size and error text together. Failure is forced by a static switch rather than by a
 * huge request, so each test that turns it on also turns it off. A message box interceptor shows
 * whether a failure stayed silent or was reported.
 */
#include "foundation/CByteBuffer2.h"

#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CByteBuffer2, AllocatesCopiesAndFrees)
{
    CByteBuffer2 buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    // A size of 0 still gives a pointer, so null from Allocate signals failure, not emptiness.
    BYTE* empty = buffer.Allocate(0, false);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);

    const char source[] = "0123456789";
    // Copies 10 of the array's 11 bytes, leaving out the terminating zero.
    BYTE* data = buffer.AllocateCopy(false, source, 10);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(buffer.GetSize(), 10u);
    EXPECT_EQ(std::memcmp(data, source, 10), 0);
    EXPECT_TRUE(buffer.GetErrorText().IsEmpty());

    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
}

TEST(CByteBuffer2, FailedAllocationLeavesAnEmptyUsableBuffer)
{
    zumo::MessageBoxInterceptor boxes;
    CByteBuffer2 buffer;
    // Gives the buffer 64 bytes first, so the checks below show that a failed request drops the
    // earlier block too.
    ASSERT_NE(buffer.Allocate(64, false), nullptr);
    CByteBuffer2::SetAllocationFailureForTest(true);
    EXPECT_EQ(buffer.Allocate(128, false), nullptr);
    EXPECT_EQ(buffer.AllocateCopy(false, "abc", 3), nullptr);
    CByteBuffer2::SetAllocationFailureForTest(false);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetErrorText(), CString("Can not allocate enough memory\t"));
    EXPECT_EQ(boxes.Count(), 0); // the show-error flag was off

    ASSERT_NE(buffer.Allocate(16, false), nullptr);
    EXPECT_EQ(buffer.GetSize(), 16u);
    // A successful allocation clears the text left by the failure.
    EXPECT_TRUE(buffer.GetErrorText().IsEmpty());
}

TEST(CByteBuffer2, FailedAllocationShowsAnEnglishStopBoxWhenAsked)
{
    zumo::MessageBoxInterceptor boxes;
    CByteBuffer2 buffer;
    CByteBuffer2::SetAllocationFailureForTest(true);
    EXPECT_EQ(buffer.Allocate(10, true), nullptr);
    // Switched off before the ASSERT, which could otherwise leave the test with failure still
    // forced for later ones.
    CByteBuffer2::SetAllocationFailureForTest(false);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, CString("Error"));
    EXPECT_EQ(boxes.Last().text, CString("Can not allocate enough memory\t"));
    EXPECT_EQ(boxes.Last().type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(boxes.Last().languageId, LANG_ENGLISH);
}

} // namespace
