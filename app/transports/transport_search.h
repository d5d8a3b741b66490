#pragma once

#include "core/string_map.h"

#include <QString>

// The transport-number and transport-document search shared by the history and
// the confirmed requests: the number ("#42" or "42") must occur in `Agenda`, the
// document, in any letter case, in `Guia_Transporte`; an empty filter passes.
bool matchesTransportIdentifiers(const StringMap& row, const QString& guide, const QString& number);
