// The frame modules, in the order their factories are called. Each entry is
// {name, create}: the name is the module's view, namespace and host element
// prefix; create(services) answers its FrameModule. Adding a module is adding
// its line here.

export const MODULE_FACTORIES = []
