#pragma once
// What the file-name object needs from the project store: the folder of the project version
// that is open. The project store implements it; the file-name object builds every panel file
// name below that folder.

#include <QString>

namespace zel {

class TProjectFolder {
public:
    virtual ~TProjectFolder() = default;
    // The open version's folder as TADXFiles::GetProjectVersionPath gives it (ending with "/"),
    // or empty text while no project is open.
    virtual QString Folder() = 0;
};

} // namespace zel
