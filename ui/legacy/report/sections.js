// Every report section renderer registers here, one import per area.
