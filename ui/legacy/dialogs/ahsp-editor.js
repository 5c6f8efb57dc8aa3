export function openAhspEditor() {}
