#pragma once
// A training macro ("<macro>.MAC" in the Training folder, root Training): the commands the
// player runs in document order, each with its parameters in document order. The player takes
// parameters by position; a Param's Name is only a label. Every attribute is plain text (the
// parameter's value attribute is "value", in lower case). TrainingCommands.h reads the command
// words and flags.
//
// The element classes live in a namespace of their own; the root's interface and the load
// function are in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::trainingdoc {

class TXMLParamType : public TXMLNode {
    ZEL_XML_ELEMENT("Param")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(value)
};
using IXMLParam = TXMLParamType;

class TXMLCommandType : public TXMLItemList<TXMLParamType> {
    ZEL_XML_ELEMENT("Command")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(ControlName)
};
using IXMLCommand = TXMLCommandType;

class TXMLTrainingType : public TXMLItemList<TXMLCommandType> {
    ZEL_XML_ELEMENT("Training")
};

} // namespace zel::trainingdoc

namespace zel {

using IXMLTraining = trainingdoc::TXMLTrainingType;

// Loads a macro file. EXmlFileError when it cannot be read or parsed, EXmlInterfaceError when
// its root is not Training.
inline IXMLTraining LoadTraining(const QString& fileName)
{
    return LoadDocument<IXMLTraining>(fileName);
}

} // namespace zel
