#pragma once
// The rules behind the main window's project commands, free of widgets: which model an
// "Add Panel" item adds in each channel, the names of new regions, sites and panels, the model
// a template makes, filling a new panel's files from a template, and the texts the commands
// show or record.

#include "core/Enumerations.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace zel {

// The model of the "Add Panel" item with that Tag (3 to 11) in the channel; none for an item
// the channel does not have (Tags 9 to 11 of the conventional channels, and the third extended
// item of ADX_Sarn, for which no model exists).
std::optional<TPanelType> AddPanelModel(TChannel channel, int tag);

// "Region " / "Site " / "PANEL" followed by the counter; the words translated.
QString NewRegionName(int counter);
QString NewSiteName(int counter);
QString NewPanelName(int counter);

// True when the two project names are the same project: equal but for the case of letters.
bool SameProjectName(const QString& a, const QString& b);

// The model of a template (its root element's Model attribute); none when unreadable or not a
// model name.
std::optional<TPanelType> TemplatePanelType(const QString& templateName);

// Copies the template over the new panel's files: its ".XML" over the panel's ".XML" and, when
// that worked, over ".ACT", ".AMP" and ".DIA", and its ".EXT" (when there is one) over the
// panel's ".EXT". False when the ".XML" could not be copied (the panel keeps the files it was
// made with; *error, when given, names the file and why). Each file is replaced whole.
bool FillPanelFromTemplate(const QString& templateName, const QString& panelName, QString* error = nullptr);

// Copies the panel's ".XML" (and its ".EXT" when it has one) to the template of that name,
// each replacing the template's file whole; false when the ".XML" could not be copied (*error,
// when given, then names the file and why).
bool SavePanelAsTemplate(const QString& panelName, const QString& templateName, QString* error = nullptr);

// "Invalid file operation" with, under it, the lines that name each file and why it failed
// (FileOperationFailure or a document's last error); empty lines are left out.
QString InvalidFileOperation(const QStringList& failures = {});

// The translated text with each "%s" filled, in order, by the texts.
QString FillTexts(const char* english, std::initializer_list<QString> texts);

// "Project: %s  Version: %s saved".
QString SavedActivity(const QString& projectName, const QString& version);
// "Cannot close project when panel is connected" / "Cannot add region to panel".
QString CloseWhileConnectedText();
QString RegionUnderPanelText();

} // namespace zel
