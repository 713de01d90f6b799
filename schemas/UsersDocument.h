#pragma once
// The users document ("Users.XML" in the program folder, root Users). Every attribute but
// NextID and id holds enciphered text; these bindings read and write it as stored. NextID is
// the last user id handed out; ids are never reused.

#include "schemas/XmlNode.h"

namespace zel {

class TXMLUserProjType : public TXMLNode {
    ZEL_XML_ELEMENT("UserProj")
    ZEL_XML_TEXT(Name)
};
using IXMLUserProj = TXMLUserProjType;

class TXMLUserProjsType : public TXMLNodeCollection<TXMLUserProjType> {
    ZEL_XML_ELEMENT("UserProjs")
};
using IXMLUserProjs = TXMLUserProjsType;

class TXMLUserType : public TXMLNode {
    ZEL_XML_ELEMENT("User")
    ZEL_XML_INTEGER(id)
    ZEL_XML_TEXT(UserName)
    ZEL_XML_TEXT(LastName)
    ZEL_XML_TEXT(FirstName)
    ZEL_XML_TEXT(Phone)
    ZEL_XML_TEXT(EMail)
    ZEL_XML_TEXT(Password)
    ZEL_XML_TEXT(ResetPassword)
    ZEL_XML_TEXT(ChangePassword)
    ZEL_XML_TEXT(Authority)
    ZEL_XML_CHILD(TXMLUserProjsType, UserProjs)
};
using IXMLUser = TXMLUserType;

class TXMLUsersType : public TXMLNodeCollection<TXMLUserType> {
    ZEL_XML_ELEMENT("Users")
    ZEL_XML_INTEGER(NextID)
};
using IXMLUsers = TXMLUsersType;

// Parses the file and binds its Users root (EXmlFileError, EXmlInterfaceError).
inline IXMLUsers LoadUsersDocument(const QString& fileName)
{
    return LoadDocument<TXMLUsersType>(fileName);
}

// A new in-memory document with an empty Users root (NextID "0"), remembering fileName for a
// later save.
IXMLUsers NewUsersDocument(const QString& fileName = QString());

} // namespace zel
