#pragma once
#include "core/modbus/comports.h"

// The XML document a port list is stored as: root element TComPorts, one TComPortItem element per
// port, inside it one element per published property (an empty string property gets none). The
// serial ports and the network lines are stored apart, each kind in a document of its own, so
// that a program that knows only serial ports never meets a network line.
QString WriteObjectDocument(const TComPorts& ports, TLineKind kind = TLineKind::Serial);

// Replaces the list's lines of the kind with one per child element of the root, each with the
// defaults and then the properties whose elements are present; the other kind's lines stay. Any
// whitespace is accepted. A document that is not well-formed leaves none of the kind and returns
// false.
bool ReadObjectDocument(const QString& document, TComPorts& ports,
                        TLineKind kind = TLineKind::Serial);

// Joins the changes made to a port list since it was loaded (loaded -> ours) into the list as
// another program stored it since (stored): ports changed, added or dropped here take this
// program's version, every other port keeps the stored one (a port that a list lacks counts as
// one with the defaults). An unreadable stored list gives ours.
QString MergeObjectDocuments(const QString& loaded, const QString& ours, const QString& stored,
                             TLineKind kind = TLineKind::Serial);
