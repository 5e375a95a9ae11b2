// Anchors the embedded resources in a library of their own.
