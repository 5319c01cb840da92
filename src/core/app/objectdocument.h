#pragma once
#include "modbus/comports.h"

// The XML document a port list is stored as: root element TComPorts, one TComPortItem element per
// port, inside it one element per published property (an empty string property gets none).
QString WriteObjectDocument(const TComPorts& ports);

// Clears the list and adds one port per child element of the root, each with the defaults and then
// the properties whose elements are present. Any whitespace is accepted. A document that is not
// well-formed leaves the list empty and returns false.
bool ReadObjectDocument(const QString& document, TComPorts& ports);

// Joins the changes made to a port list since it was loaded (loaded -> ours) into the list as
// another program stored it since (stored): ports changed, added or dropped here take this
// program's version, every other port keeps the stored one (a port that a list lacks counts as
// one with the defaults). An unreadable stored list gives ours.
QString MergeObjectDocuments(const QString& loaded, const QString& ours, const QString& stored);
