/*
 * Classifies one decoded line of a language file as blank, as a slot text or as a skipped line
 * with its reason, and puts those reasons into words.
 */
#include "lang/LanguageLine.h"

#include "platform/IntegerText.h"
#include "platform/TrimText.h"

namespace ruz {

namespace {

constexpr std::string_view Pilcrow = "\xC2\xB6"; // U+00B6 in UTF-8
constexpr std::string_view CommentMark = "/#/";

SkippedTextLine Skip(SkipReason reason) {
    return {reason};
}

} // namespace

std::string SkipReasonText(SkipReason reason, int slotCount) {
    switch (reason) {
    case SkipReason::NotATextLine:
        return "not a text line (does not start with STR)";
    case SkipReason::NoEquals:
        return "no \"=\" after the slot number";
    case SkipReason::SlotNotAnInteger:
        return "slot number is not an integer";
    case SkipReason::SlotOutOfRange:
        return "slot number out of range (0 to " + std::to_string(slotCount - 1) + ")";
    case SkipReason::EmptyText:
        return "empty text";
    case SkipReason::EmptyTextAfterComment:
        return "empty text after the comment";
    }
    // Reached only for a value outside the listed reasons, since every enumerator returns above.
    return "unknown reason";
}

LanguageLine ReadLanguageLine(std::string_view line, int slotCount) {
    line = TrimControls(line);
    if (line.empty())
        return BlankLine{};
    if (!line.starts_with("STR"))
        return Skip(SkipReason::NotATextLine);

    // The slot number is whatever stands between "STR" and the first "=", so "STR12=x" and
    // "STR12 = x" both name slot 12.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return Skip(SkipReason::NoEquals);
    // substr(3, equals - 3) takes what stands between "STR" and the first "=". Any later "=" signs
    // stay in the text.
    const auto slot = ParseIntegerText(TrimControls(line.substr(3, equals - 3)));
    if (!slot)
        return Skip(SkipReason::SlotNotAnInteger);
    // With slotCount 800, slot 799 is the last one accepted; a slotCount of 0 rejects every slot.
    if (*slot < 0 || *slot >= slotCount)
        return Skip(SkipReason::SlotOutOfRange);

    std::string_view text = TrimControls(line.substr(equals + 1));
    if (text.empty())
        return Skip(SkipReason::EmptyText);
    // For "STR5=Save/#/old" the text is cut to "Save"; a text that is only a comment is skipped.
    if (const std::size_t comment = text.find(CommentMark); comment != std::string_view::npos) {
        text = TrimControls(text.substr(0, comment));
        if (text.empty())
            return Skip(SkipReason::EmptyTextAfterComment);
    }
    // A pilcrow quotes a text whose outer blanks must survive the trimming.
    if (text.starts_with(Pilcrow))
        text.remove_prefix(Pilcrow.size());
    // Everything from a second pilcrow on is dropped, so "¶ a ¶" keeps " a " with its blanks.
    text = text.substr(0, text.find(Pilcrow));
    return SlotLine{*slot, text};
}

} // namespace ruz
