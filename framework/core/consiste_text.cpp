/*
 * Thin wrappers over QString for trimming, repeating and zero padding.
 */
#include "framework/core/consiste_text.h"

namespace vnd::fw {

bool EmptyString(const QString& text) { return text.trimmed().isEmpty(); }

QString AllTrim(const QString& text) { return text.trimmed(); }

QString Replicate(const QString& text, int count) {
    return count > 0 ? text.repeated(count) : QString();
}

QString Ajusta(const QString& code, int width) {
    // With truncation off, "12" at width 5 gives "00012" and "123456" stays whole.
    return code.trimmed().rightJustified(width, u'0', false);
}

}  // namespace vnd::fw
