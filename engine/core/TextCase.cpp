/*
 * Changes the case of UTF-8 text by way of ICU's UTF-16 strings, with the casing rules of the
 * given locale. Title casing is one pass: characters outside words are copied as they are, and
 * each word is appended as a titled first letter followed by one or more pieces. Whether a piece
 * is lowered is decided only at its end, once its letters have been seen.
 */
#include "engine/core/TextCase.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace engine {

namespace {

bool is_apostrophe(UChar32 c) { return c == '\'' || c == 0x2019; }
bool is_letter(UChar32 c) { return u_isalpha(c) != 0; }
bool continues_word(UChar32 c) {
    return is_letter(c) || u_isdigit(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0 || is_apostrophe(c);
}
bool is_lower(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_LOWERCASE) != 0; }

// The characters [from, to) of text, in lower case when lower is set.
icu::UnicodeString piece(const icu::UnicodeString& text, int32_t from, int32_t to, bool lower,
                         const icu::Locale& loc) {
    icu::UnicodeString p(text, from, to - from);
    if (lower) p.toLower(loc);
    return p;
}

}  // namespace

std::string title_case(const std::string& utf8, const std::string& locale) {
    const icu::Locale loc(locale.c_str());
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    icu::UnicodeString out;
    const int32_t n = text.length();
    int32_t i = 0;
    while (i < n) {
        const UChar32 c = text.char32At(i);
        const int32_t next = text.moveIndex32(i, 1);
        // Digits, marks and apostrophes continue a word but cannot start one, so "3rd" becomes
        // "3Rd" while the digit in "a3b" splits nothing.
        if (!is_letter(c)) {
            out.append(text, i, next - i);
            i = next;
            continue;
        }
        // The first letter with the combining marks that belong to it takes its title form.
        int32_t first_end = next;
        while (first_end < n && (U_GET_GC_MASK(text.char32At(first_end)) & U_GC_M_MASK) != 0)
            first_end = text.moveIndex32(first_end, 1);
        icu::UnicodeString first(text, i, first_end - i);
        // With these options only the first letter changes: the rest is not lowered, and the start
        // is not moved on to another character.
        first.toTitle(nullptr, loc, U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
        out.append(first);
        bool has_lower = is_lower(c);
        int32_t start = first_end;
        i = first_end;
        while (i < n) {
            const UChar32 d = text.char32At(i);
            if (!continues_word(d)) break;
            const int32_t after = text.moveIndex32(i, 1);
            // An apostrophe closes the piece, and whatever follows is always lowered: "DON'T"
            // gives "D", "ON'" as written, then "t", so "DON't".
            if (is_apostrophe(d)) {
                out.append(piece(text, start, after, has_lower, loc));
                start = after;
                has_lower = true;
            } else if (is_lower(d)) {
                has_lower = true;
            }
            i = after;
        }
        // The last piece: "hELLO" is lowered because its first letter was lower case, "NASA" is
        // kept.
        out.append(piece(text, start, i, has_lower, loc));
    }
    std::string result;
    out.toUTF8String(result);
    return result;
}

}  // namespace engine

namespace engine {

std::string upper_case(const std::string& utf8, const std::string& locale) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    text.toUpper(icu::Locale(locale.c_str()));
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace engine
