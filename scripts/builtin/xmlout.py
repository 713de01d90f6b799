"""Small helpers shared by the generators of the built-in documents.

The generated files are kept with LF line ends in the source tree; the program hands the texts
out with CR LF (schemas/BuiltinResource.cpp). Every text is 7-bit ASCII. A file ends with its
last line, without a line end of its own.
"""

import os

DECLARATION = '<?xml version="1.0" encoding="ISO-8859-1"?>'


def esc(value):
    """Attribute or text content escaped for XML; a tab survives parsing as a character reference."""
    text = str(value)
    for ch in text:
        if ord(ch) > 0x7E or (ord(ch) < 0x20 and ch != '\t'):
            raise ValueError('not 7-bit printable ASCII: %r' % text)
    return (text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;').replace('\t', '&#9;'))


def row(tag, attrs, indent='  '):
    """One empty row element; attrs is a list of (name, value) in document order."""
    return '%s<%s %s/>' % (indent, tag, ' '.join('%s="%s"' % (n, esc(v)) for n, v in attrs))


def table(root, tag, columns, rows, declaration=True):
    """A whole table document: root element holding one row element per row."""
    lines = [DECLARATION] if declaration else []
    lines.append('<%s>' % root)
    for r in rows:
        if len(r) != len(columns):
            raise ValueError('row of %s has %d values, expected %d' % (root, len(r), len(columns)))
        lines.append(row(tag, list(zip(columns, r))))
    lines.append('</%s>' % root)
    return lines


def write(folder, name, lines):
    path = os.path.join(folder, name)
    text = '\n'.join(lines)
    with open(path, 'w', encoding='ascii', newline='\n') as f:
        f.write(text)
    return path


def resource_folder(*parts):
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, '..', '..', 'resources', 'builtin', *parts)
