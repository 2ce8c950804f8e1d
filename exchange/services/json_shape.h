// What a reader of the services' JSON documents learnt of a document's shape, whatever it
// handed on: whether the document is of its kind, and whether it names a distance anywhere
// (a document of no kind Footlog reads that does may hold runs, and is named rather than
// passed over with the services' other lists).
#pragma once

struct JsonShape {
    bool known = false;
    bool mentionsDistance = false;
};
