#pragma once
// Date and time routines of the validation library.

#include <QString>
#include <optional>

#include "gateway/field.h"

namespace vnd::fw {

// True when the text is a time of day: "HH:MM" or "HH:MM:SS" (or the same digits without the
// colons, as a mask edit stores them), hours 00 to 23, minutes and seconds 00 to 59.
bool HorarioOk(const QString& text);

// Reads a date or time typed into a field of the given type: dates "dd/MM/yyyy", date-times
// "dd/MM/yyyy HH:mm" or "dd/MM/yyyy HH:mm:ss", times as HorarioOk. Returns the value as
// ISO 8601 text; an empty text (or one of mask blanks and separators only) gives an empty
// text; none when the text is not a valid value. Other field types give none.
std::optional<QString> ParseDateTime(FieldType type, const QString& text);

// True when ParseDateTime accepts the text.
bool CheckDateTime(FieldType type, const QString& text);

}  // namespace vnd::fw
