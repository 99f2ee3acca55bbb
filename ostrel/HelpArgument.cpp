#include "HelpArgument.h"

#include "foundation/PathHelpers.h"

void SplitTopicArgument(const CString& text, CString& topic, CString& fragment)
{
    topic.Empty();
    fragment.Empty();
    if (text.IsEmpty())
        return;
    CString candidate = text;
    CString fragmentCandidate;
    if (const int hash = text.Find(u'#'); hash >= 0) {
        candidate = text.Left(hash);
        fragmentCandidate = text.Mid(hash);
    }
    if (!HasFileExtension(candidate, "htm") && !HasFileExtension(candidate, "html") &&
        !HasFileExtension(candidate, "txt"))
        return;
    topic = candidate;
    fragment = fragmentCandidate;
    topic.Replace(u'/', u'\\');
}

void SplitHelpArgument(const CString& argument, CString& containerPath, CString& topic, CString& fragment)
{
    containerPath.Empty();
    topic.Empty();
    fragment.Empty();
    if (argument.IsEmpty())
        return;
    if (const int question = argument.Find(u'?'); question >= 0) {
        const CString left = argument.Left(question);
        if (HasFileExtension(left, "qbvf")) {
            containerPath = left;
            SplitTopicArgument(argument.Mid(question + 1), topic, fragment);
        } else {
            SplitTopicArgument(left, topic, fragment);
        }
        return;
    }
    if (HasFileExtension(argument, "qbvf"))
        containerPath = argument;
    else
        SplitTopicArgument(argument, topic, fragment);
}
