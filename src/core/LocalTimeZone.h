#pragma once

// Names the system's time zone file in TZ where nothing is named. Without it the C library
// looks at that file again for every local time it gives, three for each row of PDF
// information. Called first thing in main, before any thread starts.
void SettleLocalTimeZone();
