#pragma once
// Names the technician types for things that become folders or files: projects (new, rename,
// save as) and panel templates. The typing filter runs while the name is typed; the check runs
// on OK and decides whether the name dialog may close.

#include <QString>

namespace zel {

// While typing: a blank becomes "_" and ! " # $ % & ' ( ) * + , . / : ; < > ? @ \ ^ { | } ~ are
// dropped, so "My Project!" arrives as "My_Project".
QString FilterProjectName(const QString& typed);

enum class TProjectNameVerdict {
    Empty,     // "Please enter project name", the dialog stays open
    Unchanged, // equal to the name before a rename: the dialog stays open, no message
    Invalid,   // not usable as a folder under Projects: "Invalid file name"
    Duplicate, // a project of that name exists (letter case ignored): "Duplicated Project: %s"
    Ok
};

// The OK check of the project name dialog for the trimmed name. oldName is the name before a
// rename (empty for a new project). A folder under Projects that differs only in letter case
// counts as the same project.
TProjectNameVerdict CheckProjectName(const QString& name, const QString& oldName);

// The folder under Projects that holds the project of that name in any letter case; empty when
// none does.
QString ExistingProjectFolder(const QString& name);

} // namespace zel
