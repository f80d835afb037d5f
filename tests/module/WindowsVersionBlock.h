#pragma once

#include <string>
#include <vector>

// One node of a version resource (VS_VERSIONINFO, StringFileInfo, a string
// table, a string, VarFileInfo, Translation) with its children in file order.
// The version API only answers queries by name; walking the raw block also
// shows the order of the entries and anything that should not be there.
struct VersionBlock
{
    std::wstring key;
    std::wstring text;                // the value of a text node, up to its terminating zero
    std::vector<unsigned char> bytes; // the value of a binary node
    std::vector<VersionBlock> children;
};

// Parses the block that GetFileVersionInfoW returns.
VersionBlock parseVersionBlock (const void* data);
