<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AccessFile</name>
    <message>
        <source>not a Microsoft Access database</source>
        <translation>not a Microsoft Access database</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>a damaged Access database: its table of tables is not where it must be</source>
        <translation>a damaged Access database: its table of tables is not where it must be</translation>
    </message>
    <message>
        <source>its reader %1 is missing (is Orvalog installed whole?)</source>
        <translation>its reader %1 is missing (is Orvalog installed whole?)</translation>
    </message>
    <message>
        <source>no pipe to its reader (%1)</source>
        <translation>no pipe to its reader (%1)</translation>
    </message>
    <message>
        <source>its reader %1 cannot be started (%2)</source>
        <translation>its reader %1 cannot be started (%2)</translation>
    </message>
    <message>
        <source>its reader wrote more after its end</source>
        <translation>its reader wrote more after its end</translation>
    </message>
    <message>
        <source>its reader wrote a frame of %1 bytes</source>
        <translation>its reader wrote a frame of %1 bytes</translation>
    </message>
    <message>
        <source>its reader wrote what it must not (%1)</source>
        <translation>its reader wrote what it must not (%1)</translation>
    </message>
    <message>
        <source>its reader cannot be heard (%1)</source>
        <translation>its reader cannot be heard (%1)</translation>
    </message>
    <message>
        <source>its reader&apos;s last frame is cut short</source>
        <translation>its reader&apos;s last frame is cut short</translation>
    </message>
    <message>
        <source>its reader stopped before its end</source>
        <translation>its reader stopped before its end</translation>
    </message>
    <message>
        <source>its reader did not end, and was stopped</source>
        <translation>its reader did not end, and was stopped</translation>
    </message>
    <message>
        <source>its reader used more than %1 s of processor time (a damaged file?)</source>
        <translation>its reader used more than %1 s of processor time (a damaged file?)</translation>
    </message>
    <message>
        <source>its reader stopped with status %1 (a damaged file?)</source>
        <translation>its reader stopped with status %1 (a damaged file?)</translation>
    </message>
    <message>
        <source>the Access file %1 could not be read: %2</source>
        <translation>the Access file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>%1: the file does not exist</source>
        <translation>%1: the file does not exist</translation>
    </message>
    <message>
        <source>%1: the file cannot be read</source>
        <translation>%1: the file cannot be read</translation>
    </message>
    <message>
        <source>a format</source>
        <translation>a format</translation>
    </message>
    <message>
        <source>a table before the format</source>
        <translation>a table before the format</translation>
    </message>
    <message>
        <source>an end before the format</source>
        <translation>an end before the format</translation>
    </message>
    <message>
        <source>a frame &apos;%1&apos; in the list of tables</source>
        <translation>a frame &apos;%1&apos; in the list of tables</translation>
    </message>
    <message>
        <source>%1: there is no table %2</source>
        <translation>%1: there is no table %2</translation>
    </message>
    <message>
        <source>a column</source>
        <translation>a column</translation>
    </message>
    <message>
        <source>a row of %1 values for %2 columns</source>
        <translation>a row of %1 values for %2 columns</translation>
    </message>
    <message>
        <source>more rows than the file can hold</source>
        <translation>more rows than the file can hold</translation>
    </message>
    <message>
        <source>a value outside a row</source>
        <translation>a value outside a row</translation>
    </message>
    <message>
        <source>a NULL with a value</source>
        <translation>a NULL with a value</translation>
    </message>
    <message>
        <source>a date-time</source>
        <translation>a date-time</translation>
    </message>
    <message>
        <source>a date-time as text</source>
        <translation>a date-time as text</translation>
    </message>
    <message>
        <source>an end inside a row</source>
        <translation>an end inside a row</translation>
    </message>
    <message>
        <source>a frame &apos;%1&apos; in a table</source>
        <translation>a frame &apos;%1&apos; in a table</translation>
    </message>
    <message>
        <source>a damaged Access database: it is not made of whole pages of %1 bytes (cut short?)</source>
        <translation>a damaged Access database: it is not made of whole pages of %1 bytes (cut short?)</translation>
    </message>
    <message>
        <source>it gave nothing for %1 s (MDB Tools stuck in a damaged file?), and its reader was stopped</source>
        <translation>it gave nothing for %1 s (MDB Tools stuck in a damaged file?), and its reader was stopped</translation>
    </message>
    <message>
        <source>its reader ended on signal %1 (%2): a damaged file, or more than the %3 MiB of memory it may use?</source>
        <translation>its reader ended on signal %1 (%2): a damaged file, or more than the %3 MiB of memory it may use?</translation>
    </message>
</context>
<context>
    <name>AccessMirror</name>
    <message>
        <source>%1: %2 is not the format of an HRD logbook (Access 2000 or later)</source>
        <translation>%1: %2 is not the format of an HRD logbook (Access 2000 or later)</translation>
    </message>
    <message>
        <source>%1: there is no table %2: not an HRD logbook</source>
        <translation>%1: there is no table %2: not an HRD logbook</translation>
    </message>
    <message>
        <source>%1 already exists; it is left as it is</source>
        <translation>%1 already exists; it is left as it is</translation>
    </message>
    <message>
        <source>%1: row %2 of %3 cannot be copied: %4</source>
        <translation>%1: row %2 of %3 cannot be copied: %4</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>%1 cannot be written</translation>
    </message>
    <message>
        <source>unable to open database file: %1 does not exist</source>
        <translation>unable to open database file: %1 does not exist</translation>
    </message>
    <message>
        <source>no temporary folder for the copy of %1</source>
        <translation>no temporary folder for the copy of %1</translation>
    </message>
    <message>
        <source>The Access logbook %1 is open read-only on this system: nothing was written.
To log into it, open the setup dialog, keep this logbook path and press ok: Orvalog then offers to copy its contacts into a new Orvalog logbook next to it.</source>
        <translation>The Access logbook %1 is open read-only on this system: nothing was written.
To log into it, open the setup dialog, keep this logbook path and press ok: Orvalog then offers to copy its contacts into a new Orvalog logbook next to it.</translation>
    </message>
</context>
<context>
    <name>AdifCommands</name>
    <message>
        <source> record </source>
        <translation> record </translation>
    </message>
    <message>
        <source>Cannot write the file %1
%2</source>
        <translation>Cannot write the file %1
%2</translation>
    </message>
    <message>
        <source>no record found</source>
        <translation>no record found</translation>
    </message>
    <message>
        <source>Export nr. </source>
        <translation>Export nr. </translation>
    </message>
    <message>
        <source>The file %1 could not be opened in the text editor</source>
        <translation>The file %1 could not be opened in the text editor</translation>
    </message>
    <message>
        <source> record of the file are already in the logbook (same call, start time to the minute, band and mode).
Skip them? (No stores them all again)</source>
        <translation> record of the file are already in the logbook (same call, start time to the minute, band and mode).
Skip them? (No stores them all again)</translation>
    </message>
    <message>
        <source>Importing %1</source>
        <translation>Importing %1</translation>
    </message>
    <message>
        <source>Import of %1 cancelled: nothing stored</source>
        <translation>Import of %1 cancelled: nothing stored</translation>
    </message>
    <message>
        <source>Cannot import the file %1
%2</source>
        <translation>Cannot import the file %1
%2</translation>
    </message>
    <message>
        <source>The logbook stopped taking the records of %1
%2</source>
        <translation>The logbook stopped taking the records of %1
%2</translation>
    </message>
    <message>
        <source>Cannot read the file %1 to its end
%2</source>
        <translation>Cannot read the file %1 to its end
%2</translation>
    </message>
    <message>
        <source> record imported</source>
        <translation> record imported</translation>
    </message>
    <message>
        <source> record already in the logbook, skipped</source>
        <translation> record already in the logbook, skipped</translation>
    </message>
    <message>
        <source> record read before the stop</source>
        <translation> record read before the stop</translation>
    </message>
    <message>
        <source>
Import cancelled: </source>
        <translation>
Import cancelled: </translation>
    </message>
    <message>
        <source> record read before Cancel</source>
        <translation> record read before Cancel</translation>
    </message>
    <message>
        <source> record skipped</source>
        <translation> record skipped</translation>
    </message>
    <message>
        <source> record stored with a mended field</source>
        <translation> record stored with a mended field</translation>
    </message>
</context>
<context>
    <name>AdifReader</name>
    <message>
        <source>%1: its length ran into the next tag</source>
        <translation>%1: its length ran into the next tag</translation>
    </message>
    <message>
        <source>%1: its length is shorter than its data</source>
        <translation>%1: its length is shorter than its data</translation>
    </message>
    <message>
        <source>%1: longer than the %2 characters a value may have</source>
        <translation>%1: longer than the %2 characters a value may have</translation>
    </message>
    <message>
        <source>elements nested deeper than %1 inside the field %2</source>
        <translation>elements nested deeper than %1 inside the field %2</translation>
    </message>
    <message>
        <source>line %1: more than %2 bytes without a break between two elements</source>
        <translation>line %1: more than %2 bytes without a break between two elements</translation>
    </message>
</context>
<context>
    <name>AdifTransfer</name>
    <message>
        <source>no &lt;EOR&gt; before the end of the file</source>
        <translation>no &lt;EOR&gt; before the end of the file</translation>
    </message>
    <message>
        <source>no CALL</source>
        <translation>no CALL</translation>
    </message>
    <message>
        <source>no TIME_ON</source>
        <translation>no TIME_ON</translation>
    </message>
    <message>
        <source>no QSO_DATE</source>
        <translation>no QSO_DATE</translation>
    </message>
    <message>
        <source>QSO_DATE/TIME_ON not a date and time (&quot;%1&quot;)</source>
        <translation>QSO_DATE/TIME_ON not a date and time (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>QSO_DATE/TIME_OFF not a date and time (&quot;%1&quot;)</source>
        <translation>QSO_DATE/TIME_OFF not a date and time (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>FREQ not a number (&quot;%1&quot;)</source>
        <translation>FREQ not a number (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>DISTANCE &quot;%1&quot; is no distance on the earth, %2 km from the locators taken</source>
        <translation>DISTANCE &quot;%1&quot; is no distance on the earth, %2 km from the locators taken</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>%1 record exported</source>
        <translation>%1 record exported</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>it is not a regular file (a device or a pipe)</source>
        <translation>it is not a regular file (a device or a pipe)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>line %1: the file could not be read further (%2)</source>
        <translation>line %1: the file could not be read further (%2)</translation>
    </message>
    <message>
        <source>no ADIF record in the file: %1</source>
        <translation>no ADIF record in the file: %1</translation>
    </message>
    <message>
        <source>no ADIF record in the file</source>
        <translation>no ADIF record in the file</translation>
    </message>
    <message>
        <source>%1 record imported</source>
        <translation>%1 record imported</translation>
    </message>
    <message>
        <source>%1 record imported, finishing</source>
        <translation>%1 record imported, finishing</translation>
    </message>
</context>
<context>
    <name>Beeper</name>
    <message>
        <source>the tones are not played</source>
        <translation>the tones are not played</translation>
    </message>
</context>
<context>
    <name>CabrilloCheck</name>
    <message>
        <source>the log must begin with START-OF-LOG: 3.0</source>
        <translation>the log must begin with START-OF-LOG: 3.0</translation>
    </message>
    <message>
        <source>the log must end with END-OF-LOG:</source>
        <translation>the log must end with END-OF-LOG:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a tag of the format</source>
        <translation>&quot;%1&quot; is not a tag of the format</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of %2</source>
        <translation>&quot;%1&quot; is none of %2</translation>
    </message>
    <message>
        <source>the own callsign is empty</source>
        <translation>the own callsign is empty</translation>
    </message>
    <message>
        <source>QSO line</source>
        <translation>QSO line</translation>
    </message>
    <message>
        <source>%1 columns instead of %2: a column of the exchange is empty</source>
        <translation>%1 columns instead of %2: a column of the exchange is empty</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>frequency</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no frequency in kHz nor a band designator</source>
        <translation>&quot;%1&quot; is no frequency in kHz nor a band designator</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>mode</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of CW, PH, FM, RY, DG</source>
        <translation>&quot;%1&quot; is none of CW, PH, FM, RY, DG</translation>
    </message>
    <message>
        <source>date and time</source>
        <translation>date and time</translation>
    </message>
    <message>
        <source>&quot;%1 %2&quot; is no date yyyy-mm-dd and time hhmm</source>
        <translation>&quot;%1 %2&quot; is no date yyyy-mm-dd and time hhmm</translation>
    </message>
    <message>
        <source>time</source>
        <translation>time</translation>
    </message>
    <message>
        <source>earlier than the QSO line before it</source>
        <translation>earlier than the QSO line before it</translation>
    </message>
    <message>
        <source>more than two days after the first QSO</source>
        <translation>more than two days after the first QSO</translation>
    </message>
    <message>
        <source>no CALLSIGN tag</source>
        <translation>no CALLSIGN tag</translation>
    </message>
</context>
<context>
    <name>CalendarOpener</name>
    <message>
        <source>F4 or Alt+Down: calendar</source>
        <translation>F4 or Alt+Down: calendar</translation>
    </message>
</context>
<context>
    <name>CallHistory</name>
    <message>
        <source>last QSO </source>
        <translation>last QSO </translation>
    </message>
    <message>
        <source> on </source>
        <translation> on </translation>
    </message>
    <message>
        <source> in </source>
        <translation> in </translation>
    </message>
    <message>
        <source>duplicate </source>
        <translation>duplicate </translation>
    </message>
</context>
<context>
    <name>ClientOptions</name>
    <message>
        <source>%1 was ignored: it is not an option file</source>
        <translation>%1 was ignored: it is not an option file</translation>
    </message>
    <message>
        <source>%1 was ignored: anybody may write it</source>
        <translation>%1 was ignored: anybody may write it</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
</context>
<context>
    <name>ColumnPlan</name>
    <message>
        <source>unknown field name: &apos;%1&apos;</source>
        <translation>unknown field name: &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>ContactLine</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>UTC Time</source>
        <translation>UTC Time</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>RS sent</source>
        <translation>RS sent</translation>
    </message>
    <message>
        <source>RS received</source>
        <translation>RS received</translation>
    </message>
    <message>
        <source>Locator</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>- srx nr.</source>
        <translation>- srx nr.</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>new QSO</source>
        <translation>new QSO</translation>
    </message>
    <message>
        <source>log view</source>
        <translation>log view</translation>
    </message>
</context>
<context>
    <name>ContactSpool</name>
    <message>
        <source>the folder cannot be made</source>
        <translation>the folder cannot be made</translation>
    </message>
</context>
<context>
    <name>ContactStorer</name>
    <message>
        <source>no logbook is open</source>
        <translation>no logbook is open</translation>
    </message>
    <message>
        <source>the logbook is being written by another connection (an import, or another program)</source>
        <translation>the logbook is being written by another connection (an import, or another program)</translation>
    </message>
    <message>
        <source>the logbook refused %1 of them</source>
        <translation>the logbook refused %1 of them</translation>
    </message>
    <message>
        <source>%1 only in memory: %2</source>
        <translation>%1 only in memory: %2</translation>
    </message>
</context>
<context>
    <name>ContestPanel</name>
    <message>
        <source> - bonus </source>
        <translation> - bonus </translation>
    </message>
    <message>
        <source>The contest cannot be remembered for the next contact:<byte value="xd"/>
</source>
        <translation>The contest cannot be remembered for the next contact:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Il punteggio di questo contest<byte value="xd"/>
verrà calcolato secondo il<byte value="xd"/>
regolamento IAC 2018</source>
        <translation>The score of this contest<byte value="xd"/>
is computed by the<byte value="xd"/>
IAC 2018 rules</translation>
    </message>
    <message>
        <source>Il punteggio di questo contest<byte value="xd"/>
verrà calcolato 1 punto al Km.</source>
        <translation>The score of this contest<byte value="xd"/>
is computed at 1 point per km.</translation>
    </message>
</context>
<context>
    <name>ContestScore</name>
    <message>
        <source>QRB for this day : </source>
        <translation>QRB for this day : </translation>
    </message>
    <message>
        <source> km.</source>
        <translation> km.</translation>
    </message>
    <message>
        <source>Score for this contest : </source>
        <translation>Score for this contest : </translation>
    </message>
    <message>
        <source> - dupes</source>
        <translation> - dupes</translation>
    </message>
    <message>
        <source> squares</source>
        <translation> squares</translation>
    </message>
</context>
<context>
    <name>DeferredWebView</name>
    <message>
        <source>The map is on its way...</source>
        <translation>The map is on its way...</translation>
    </message>
</context>
<context>
    <name>DigitalLogging</name>
    <message>
        <source>the allowed sender &quot;%1&quot; (setting %2) is not an address</source>
        <translation>the allowed sender &quot;%1&quot; (setting %2) is not an address</translation>
    </message>
    <message>
        <source>WSJT-X logging cannot listen on %1: %2</source>
        <translation>WSJT-X logging cannot listen on %1: %2</translation>
    </message>
    <message>
        <source>WSJT-X UDP server (address:port)</source>
        <translation>WSJT-X UDP server (address:port)</translation>
    </message>
    <message>
        <source>1 WSJT-X contact waits for the logbook</source>
        <translation>1 WSJT-X contact waits for the logbook</translation>
    </message>
    <message>
        <source>%1 WSJT-X contacts wait for the logbook</source>
        <translation>%1 WSJT-X contacts wait for the logbook</translation>
    </message>
    <message>
        <source>, %1 refused by it</source>
        <translation>, %1 refused by it</translation>
    </message>
    <message>
        <source>  · %1 WSJT-X waiting</source>
        <translation>  · %1 WSJT-X waiting</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an address and port</source>
        <translation>&quot;%1&quot; is not an address and port</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an address and port (for example 127.0.0.1:2237).</source>
        <translation>&quot;%1&quot; is not an address and port (for example 127.0.0.1:2237).</translation>
    </message>
</context>
<context>
    <name>DistancePanel</name>
    <message>
        <source>click right mouse for tracking</source>
        <translation>click right mouse for tracking</translation>
    </message>
</context>
<context>
    <name>EdiCheck</name>
    <message>
        <source>first line</source>
        <translation>first line</translation>
    </message>
    <message>
        <source>the file must begin with [REG1TEST;1]</source>
        <translation>the file must begin with [REG1TEST;1]</translation>
    </message>
    <message>
        <source>the file must end with an [END;...] line after the QSO records</source>
        <translation>the file must end with an [END;...] line after the QSO records</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not 7-bit text: robots read it as garbage</source>
        <translation>&quot;%1&quot; is not 7-bit text: robots read it as garbage</translation>
    </message>
    <message>
        <source>field %1</source>
        <translation>field %1</translation>
    </message>
    <message>
        <source>header</source>
        <translation>header</translation>
    </message>
    <message>
        <source>a blank line inside the header</source>
        <translation>a blank line inside the header</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header keyword of the format</source>
        <translation>&quot;%1&quot; is not a header keyword of the format</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 is given twice</translation>
    </message>
    <message>
        <source>a [Remarks] line must follow the header</source>
        <translation>a [Remarks] line must follow the header</translation>
    </message>
    <message>
        <source>no [QSORecords;N] line before the QSO records</source>
        <translation>no [QSORecords;N] line before the QSO records</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not [QSORecords;N] with a number N</source>
        <translation>&quot;%1&quot; is not [QSORecords;N] with a number N</translation>
    </message>
    <message>
        <source>N is %1 but %2 QSO records follow</source>
        <translation>N is %1 but %2 QSO records follow</translation>
    </message>
    <message>
        <source>QSO line</source>
        <translation>QSO line</translation>
    </message>
    <message>
        <source>%1 characters, more than %2</source>
        <translation>%1 characters, more than %2</translation>
    </message>
    <message>
        <source>%1 fields instead of %2</source>
        <translation>%1 fields instead of %2</translation>
    </message>
    <message>
        <source>field 1 (date)</source>
        <translation>field 1 (date)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no date YYMMDD</source>
        <translation>&quot;%1&quot; is no date YYMMDD</translation>
    </message>
    <message>
        <source>field 2 (time)</source>
        <translation>field 2 (time)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no time hhmm</source>
        <translation>&quot;%1&quot; is no time hhmm</translation>
    </message>
    <message>
        <source>field 4 (mode)</source>
        <translation>field 4 (mode)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no mode code 0-9</source>
        <translation>&quot;%1&quot; is no mode code 0-9</translation>
    </message>
    <message>
        <source>field %1 (%2)</source>
        <translation>field %1 (%2)</translation>
    </message>
    <message>
        <source>RST sent</source>
        <translation>RST sent</translation>
    </message>
    <message>
        <source>RST received</source>
        <translation>RST received</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in mode %2 wants %3 digits</source>
        <translation>&quot;%1&quot; in mode %2 wants %3 digits</translation>
    </message>
    <message>
        <source>serial sent</source>
        <translation>serial sent</translation>
    </message>
    <message>
        <source>serial received</source>
        <translation>serial received</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not written with three digits (001)</source>
        <translation>&quot;%1&quot; is not written with three digits (001)</translation>
    </message>
    <message>
        <source>field 10 (locator)</source>
        <translation>field 10 (locator)</translation>
    </message>
    <message>
        <source>no locator</source>
        <translation>no locator</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a 6-character locator</source>
        <translation>&quot;%1&quot; is not a 6-character locator</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not YYYYMMDD;YYYYMMDD</source>
        <translation>&quot;%1&quot; is not YYYYMMDD;YYYYMMDD</translation>
    </message>
    <message>
        <source>the QSO&apos;s date %1 lies outside TDate %2</source>
        <translation>the QSO&apos;s date %1 lies outside TDate %2</translation>
    </message>
    <message>
        <source>the own callsign is empty</source>
        <translation>the own callsign is empty</translation>
    </message>
    <message>
        <source>no band given</source>
        <translation>no band given</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a band of the format&apos;s list</source>
        <translation>&quot;%1&quot; is not a band of the format&apos;s list</translation>
    </message>
    <message>
        <source>claimed %1 km, the locators give %2 km</source>
        <translation>claimed %1 km, the locators give %2 km</translation>
    </message>
    <message>
        <source>field 15 (duplicate)</source>
        <translation>field 15 (duplicate)</translation>
    </message>
    <message>
        <source>worked before in this file: mark it D with 0 points</source>
        <translation>worked before in this file: mark it D with 0 points</translation>
    </message>
    <message>
        <source>field 11 (points)</source>
        <translation>field 11 (points)</translation>
    </message>
    <message>
        <source>a duplicate scores 0, not %1</source>
        <translation>a duplicate scores 0, not %1</translation>
    </message>
</context>
<context>
    <name>EdiCommands</name>
    <message>
        <source>Chec&amp;k an EDI file...</source>
        <translation>Chec&amp;k an EDI file...</translation>
    </message>
    <message>
        <source>Import &amp;from EDI</source>
        <translation>Import &amp;from EDI</translation>
    </message>
    <message>
        <source>Cannot read the file %1
%2</source>
        <translation>Cannot read the file %1
%2</translation>
    </message>
    <message>
        <source>it is too large for an EDI file</source>
        <translation>it is too large for an EDI file</translation>
    </message>
    <message>
        <source>Cannot import the file %1
it is no EDI (REG1TEST) file</source>
        <translation>Cannot import the file %1
it is no EDI (REG1TEST) file</translation>
    </message>
    <message>
        <source> record of the file are already in the logbook (same call, start time to the minute, band and mode).
Skip them? (No stores them all again)</source>
        <translation> record of the file are already in the logbook (same call, start time to the minute, band and mode).
Skip them? (No stores them all again)</translation>
    </message>
    <message>
        <source>line %1 %2</source>
        <translation>line %1 %2</translation>
    </message>
    <message>
        <source> record imported into the contest </source>
        <translation> record imported into the contest </translation>
    </message>
    <message>
        <source> record already in the logbook, skipped</source>
        <translation> record already in the logbook, skipped</translation>
    </message>
    <message>
        <source> record skipped</source>
        <translation> record skipped</translation>
    </message>
</context>
<context>
    <name>EdiReader</name>
    <message>
        <source>: no call</source>
        <translation>: no call</translation>
    </message>
    <message>
        <source>: &quot;%1;%2&quot; is no date and time</source>
        <translation>: &quot;%1;%2&quot; is no date and time</translation>
    </message>
</context>
<context>
    <name>EntryForm</name>
    <message>
        <source>memory remark</source>
        <translation>memory remark</translation>
    </message>
    <message>
        <source>memory COUNTRY</source>
        <translation>memory COUNTRY</translation>
    </message>
    <message>
        <source>Escape clears the contact</source>
        <translation>Escape clears the contact</translation>
    </message>
    <message>
        <source> is not the contest&apos;s band (</source>
        <translation> is not the contest&apos;s band (</translation>
    </message>
</context>
<context>
    <name>EntryModel</name>
    <message>
        <source>stx nr.</source>
        <translation>stx nr.</translation>
    </message>
    <message>
        <source>new QSO</source>
        <translation>new QSO</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>log view</source>
        <translation>log view</translation>
    </message>
    <message>
        <source>save data</source>
        <translation>save data</translation>
    </message>
    <message>
        <source>The contact with %1 is no longer in the logbook (deleted meanwhile): nothing was saved.
The form keeps it: save data stores it as a new contact.</source>
        <translation>The contact with %1 is no longer in the logbook (deleted meanwhile): nothing was saved.
The form keeps it: save data stores it as a new contact.</translation>
    </message>
    <message>
        <source>locator is correct ?</source>
        <translation>locator is correct ?</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; is not a date (YYYY-MM-DD): nothing saved.</source>
        <translation>The date &quot;%1&quot; is not a date (YYYY-MM-DD): nothing saved.</translation>
    </message>
    <message>
        <source>The time &quot;%1&quot; is not a time (hh:mm): nothing saved.</source>
        <translation>The time &quot;%1&quot; is not a time (hh:mm): nothing saved.</translation>
    </message>
    <message>
        <source>again while the question was open</source>
        <translation>again while the question was open</translation>
    </message>
    <message>
        <source>since it was shown here</source>
        <translation>since it was shown here</translation>
    </message>
    <message>
        <source>The contact with %1 was changed in the logbook %2:

%3

Overwrite it with the contact in the form ?</source>
        <translation>The contact with %1 was changed in the logbook %2:

%3

Overwrite it with the contact in the form ?</translation>
    </message>
</context>
<context>
    <name>FormValues</name>
    <message>
        <source>callsign</source>
        <translation>callsign</translation>
    </message>
    <message>
        <source>date and time</source>
        <translation>date and time</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>frequency</translation>
    </message>
    <message>
        <source>band</source>
        <translation>band</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>mode</translation>
    </message>
    <message>
        <source>report sent</source>
        <translation>report sent</translation>
    </message>
    <message>
        <source>report received</source>
        <translation>report received</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>QTH</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>country</source>
        <translation>country</translation>
    </message>
    <message>
        <source>province</source>
        <translation>province</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>locator</source>
        <translation>locator</translation>
    </message>
    <message>
        <source>own locator</source>
        <translation>own locator</translation>
    </message>
    <message>
        <source>contest</source>
        <translation>contest</translation>
    </message>
    <message>
        <source>square</source>
        <translation>square</translation>
    </message>
    <message>
        <source>serial received</source>
        <translation>serial received</translation>
    </message>
    <message>
        <source>serial sent</source>
        <translation>serial sent</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>bonus</source>
        <translation>bonus</translation>
    </message>
    <message>
        <source>QSL sent</source>
        <translation>QSL sent</translation>
    </message>
    <message>
        <source>QSL sent date</source>
        <translation>QSL sent date</translation>
    </message>
    <message>
        <source>QSL received</source>
        <translation>QSL received</translation>
    </message>
    <message>
        <source>QSL received date</source>
        <translation>QSL received date</translation>
    </message>
    <message>
        <source>QSL sent via</source>
        <translation>QSL sent via</translation>
    </message>
    <message>
        <source>QSL received via</source>
        <translation>QSL received via</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(empty)</translation>
    </message>
</context>
<context>
    <name>FormWarning</name>
    <message>
        <source>Return keeps</source>
        <translation>Return keeps</translation>
    </message>
    <message>
        <source>Esc drops</source>
        <translation>Esc drops</translation>
    </message>
    <message>
        <source>keep the contact: it is logged again</source>
        <translation>keep the contact: it is logged again</translation>
    </message>
    <message>
        <source>drop the call: the form is ready for the next one</source>
        <translation>drop the call: the form is ready for the next one</translation>
    </message>
    <message>
        <source> (kept)</source>
        <translation> (kept)</translation>
    </message>
</context>
<context>
    <name>FrequencyText</name>
    <message>
        <source>The frequency &quot;%1&quot; is not a frequency in MHz: type it as 144.300 or 144.300.000.</source>
        <translation>The frequency &quot;%1&quot; is not a frequency in MHz: type it as 144.300 or 144.300.000.</translation>
    </message>
    <message>
        <source>The frequency &quot;%1&quot; is in no amateur band.</source>
        <translation>The frequency &quot;%1&quot; is in no amateur band.</translation>
    </message>
</context>
<context>
    <name>FrmCalendar</name>
    <message>
        <source>Cal. Perpetuo</source>
        <translation>Perpetual cal.</translation>
    </message>
    <message>
        <source>Riporta all&apos;Anno Corrente</source>
        <translation>Back to the Current Year</translation>
    </message>
    <message>
        <source>lun  mar  mer  gio  ven  sab  dom</source>
        <translation>Mon  Tue  Wed  Thu  Fri  Sat  Sun</translation>
    </message>
</context>
<context>
    <name>FrmChat</name>
    <message>
        <source>KST chat</source>
        <translation>KST chat</translation>
    </message>
    <message>
        <source>Se&amp;rver</source>
        <translation>Se&amp;rver</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Password</translation>
    </message>
    <message>
        <source>R&amp;oom</source>
        <translation>R&amp;oom</translation>
    </message>
    <message>
        <source>1 - 50/70 MHz</source>
        <translation>1 - 50/70 MHz</translation>
    </message>
    <message>
        <source>2 - 144/432 MHz</source>
        <translation>2 - 144/432 MHz</translation>
    </message>
    <message>
        <source>3 - Microwave</source>
        <translation>3 - Microwave</translation>
    </message>
    <message>
        <source>4 - EME/JT65</source>
        <translation>4 - EME/JT65</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>color: #b00000; font-weight: bold;</source>
        <translation>color: #b00000; font-weight: bold;</translation>
    </message>
    <message>
        <source>A message to the room, or /cq CALL text to one station</source>
        <translation>A message to the room, or /cq CALL text to one station</translation>
    </message>
    <message>
        <source>S&amp;end</source>
        <translation>S&amp;end</translation>
    </message>
    <message>
        <source>&amp;Not yet worked</source>
        <translation>&amp;Not yet worked</translation>
    </message>
    <message>
        <source>Re&amp;fresh users</source>
        <translation>Re&amp;fresh users</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Locator</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>km</source>
        <translation>km</translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation>Bearing</translation>
    </message>
    <message>
        <source>Worked</source>
        <translation>Worked</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Give the chat&apos;s server and your user name first.</source>
        <translation>Give the chat&apos;s server and your user name first.</translation>
    </message>
    <message>
        <source>The chat settings are not kept: %1</source>
        <translation>The chat settings are not kept: %1</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connecting to %1...</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>In room %1 as %2</source>
        <translation>In room %1 as %2</translation>
    </message>
    <message>
        <source>%1 %2 wrote to you: %3</source>
        <translation>%1 %2 wrote to you: %3</translation>
    </message>
    <message>
        <source>Not in the chat: connect first.</source>
        <translation>Not in the chat: connect first.</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
</context>
<context>
    <name>FrmEdiCheck</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>To fix</source>
        <translation>To fix</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source> - EDI check</source>
        <translation> - EDI check</translation>
    </message>
    <message>
        <source>no finding, contest robots accept its form.</source>
        <translation>no finding, contest robots accept its form.</translation>
    </message>
    <message>
        <source>%1 error(s) (a robot refuses the file), %2 warning(s) (a QSO may be lost or a field is missing).</source>
        <translation>%1 error(s) (a robot refuses the file), %2 warning(s) (a QSO may be lost or a field is missing).</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>Saved in </source>
        <translation>Saved in </translation>
    </message>
    <message>
        <source>Cannot save </source>
        <translation>Cannot save </translation>
    </message>
</context>
<context>
    <name>FrmExport</name>
    <message>
        <source>scelta e setup contest</source>
        <translation>contest choice and setup</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>Participation</source>
        <translation>Participation</translation>
    </message>
    <message>
        <source>Singolo Op.</source>
        <translation>Single Op.</translation>
    </message>
    <message>
        <source>Multi Op.</source>
        <translation>Multi Op.</translation>
    </message>
    <message>
        <source>144 x 6 ore</source>
        <translation>144 x 6 hours</translation>
    </message>
    <message>
        <source>IAC - 1IT</source>
        <translation>IAC - 1IT</translation>
    </message>
    <message>
        <source>IAC - 2IT</source>
        <translation>IAC - 2IT</translation>
    </message>
    <message>
        <source>IAC - 3IT</source>
        <translation>IAC - 3IT</translation>
    </message>
    <message>
        <source>50 MHz</source>
        <translation>50 MHz</translation>
    </message>
    <message>
        <source>70 MHz</source>
        <translation>70 MHz</translation>
    </message>
    <message>
        <source>144 MHz</source>
        <translation>144 MHz</translation>
    </message>
    <message>
        <source>432 MHz</source>
        <translation>432 MHz</translation>
    </message>
    <message>
        <source>1,3 GHz</source>
        <translation>1,3 GHz</translation>
    </message>
    <message>
        <source>2,3 GHz</source>
        <translation>2,3 GHz</translation>
    </message>
    <message>
        <source>3,4 GHz</source>
        <translation>3,4 GHz</translation>
    </message>
    <message>
        <source>5,7 GHz</source>
        <translation>5,7 GHz</translation>
    </message>
    <message>
        <source>10 GHz</source>
        <translation>10 GHz</translation>
    </message>
    <message>
        <source>24 GHz</source>
        <translation>24 GHz</translation>
    </message>
    <message>
        <source>47 GHz</source>
        <translation>47 GHz</translation>
    </message>
    <message>
        <source>76 GHz</source>
        <translation>76 GHz</translation>
    </message>
    <message>
        <source>122 GHz</source>
        <translation>122 GHz</translation>
    </message>
    <message>
        <source>134 GHz</source>
        <translation>134 GHz</translation>
    </message>
    <message>
        <source>241 GHz</source>
        <translation>241 GHz</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Antenna</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Antenna altezza da terra</source>
        <translation>Antenna height above ground</translation>
    </message>
    <message>
        <source>Antenna altezza dal mare</source>
        <translation>Antenna height above sea level</translation>
    </message>
    <message>
        <source>ARI code section</source>
        <translation>ARI code section</translation>
    </message>
    <message>
        <source>Operator Resp.</source>
        <translation>Operator Resp.</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Street address</source>
        <translation>Street address</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>City</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Cabrillo</source>
        <translation>Cabrillo</translation>
    </message>
    <message>
        <source>Writes the contest as a Cabrillo 3.0 log instead of an EDI file</source>
        <translation>Writes the contest as a Cabrillo 3.0 log instead of an EDI file</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source> - scelta e setup contest</source>
        <translation> - contest choice and setup</translation>
    </message>
    <message>
        <source>...export generico...</source>
        <translation>...generic export...</translation>
    </message>
    <message>
        <source> - EDI of %1 contacts of the log table</source>
        <translation> - EDI of %1 contacts of the log table</translation>
    </message>
    <message>
        <source>no contest, no export EDI</source>
        <translation>no contest, no export EDI</translation>
    </message>
    <message>
        <source>Export QSOs year </source>
        <translation>Export QSOs year </translation>
    </message>
    <message>
        <source> for contest : </source>
        <translation> for contest : </translation>
    </message>
    <message>
        <source>The %1 EDI files</source>
        <translation>The %1 EDI files</translation>
    </message>
    <message>
        <source>The EDI files have</source>
        <translation>The EDI files have</translation>
    </message>
    <message>
        <source>The EDI file has</source>
        <translation>The EDI file has</translation>
    </message>
    <message>
        <source> %1 error(s) that contest robots refuse and %2 warning(s), listed in the report.<byte value="xd"/>
Write anyway? (No writes nothing: fix them and press ok again)</source>
        <translation> %1 error(s) that contest robots refuse and %2 warning(s), listed in the report.<byte value="xd"/>
Write anyway? (No writes nothing: fix them and press ok again)</translation>
    </message>
    <message>
        <source> %1 warning(s), listed in the report: a QSO may be lost or a field is missing.<byte value="xd"/>
Write as it is?</source>
        <translation> %1 warning(s), listed in the report: a QSO may be lost or a field is missing.<byte value="xd"/>
Write as it is?</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>The EDI file cannot be written:<byte value="xd"/>
</source>
        <translation>The EDI file cannot be written:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>no record found</source>
        <translation>no record found</translation>
    </message>
    <message>
        <source>Warning - QRB=0 Km for QSO whit </source>
        <translation>Warning - QRB=0 km for the QSO with </translation>
    </message>
    <message>
        <source>Export nr. </source>
        <translation>Export nr. </translation>
    </message>
    <message>
        <source> record - score: </source>
        <translation> record - score: </translation>
    </message>
    <message>
        <source>One file per band, each with its own totals:</source>
        <translation>One file per band, each with its own totals:</translation>
    </message>
    <message>
        <source>Duplicates nr. </source>
        <translation>Duplicates nr. </translation>
    </message>
    <message>
        <source> QSO, marked D and scored 0</source>
        <translation> QSO, marked D and scored 0</translation>
    </message>
    <message>
        <source>Warning - QRB=0 Km for nr. </source>
        <translation>Warning - QRB=0 Km for nr. </translation>
    </message>
    <message>
        <source> QSO</source>
        <translation> QSO</translation>
    </message>
    <message>
        <source>The text editor cannot be started to show:<byte value="xd"/>
</source>
        <translation>The text editor cannot be started to show:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The Cabrillo log cannot be written:<byte value="xd"/>
</source>
        <translation>The Cabrillo log cannot be written:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The Cabrillo log has %1 error(s) that contest robots refuse and %2 warning(s), listed in the report.<byte value="xd"/>
Write anyway? (No writes nothing)</source>
        <translation>The Cabrillo log has %1 error(s) that contest robots refuse and %2 warning(s), listed in the report.<byte value="xd"/>
Write anyway? (No writes nothing)</translation>
    </message>
    <message>
        <source>The Cabrillo log has %1 warning(s), listed in the report.<byte value="xd"/>
Write as it is?</source>
        <translation>The Cabrillo log has %1 warning(s), listed in the report.<byte value="xd"/>
Write as it is?</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source> - e&amp;nable</source>
        <translation> - e&amp;nable</translation>
    </message>
    <message>
        <source> - manual &amp;login</source>
        <translation> - manual &amp;login</translation>
    </message>
    <message>
        <source> - manual logo&amp;ut</source>
        <translation> - manual logo&amp;ut</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Ctrl+L: the list from the keyboard (arrows, Return picks)</source>
        <translation>Ctrl+L: the list from the keyboard (arrows, Return picks)</translation>
    </message>
    <message>
        <source>Log ta&amp;ble</source>
        <translation>Log ta&amp;ble</translation>
    </message>
    <message>
        <source>ON&amp;4KST chat...</source>
        <translation>ON&amp;4KST chat...</translation>
    </message>
    <message>
        <source> - Ver.</source>
        <translation> - Ver.</translation>
    </message>
</context>
<context>
    <name>FrmMainForm</name>
    <message>
        <source>Orvalog</source>
        <translation>Orvalog</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Option</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Internet mode</source>
        <translation>&amp;Internet mode</translation>
    </message>
    <message>
        <source>&amp;Gooogle maps API key</source>
        <translation>&amp;Google maps API key</translation>
    </message>
    <message>
        <source>QRZ.com - e&amp;nable</source>
        <translation>QRZ.com - e&amp;nable</translation>
    </message>
    <message>
        <source>QRZ.com - manual &amp;login</source>
        <translation>QRZ.com - manual &amp;login</translation>
    </message>
    <message>
        <source>QRZ.com - manual logo&amp;ut</source>
        <translation>QRZ.com - manual logo&amp;ut</translation>
    </message>
    <message>
        <source>&amp;Print QSL Stickers</source>
        <translation>&amp;Print QSL Stickers</translation>
    </message>
    <message>
        <source>Export to Ex&amp;cel</source>
        <translation>Export to Ex&amp;cel</translation>
    </message>
    <message>
        <source>Export to &amp;ADIF</source>
        <translation>Export to &amp;ADIF</translation>
    </message>
    <message>
        <source>Export to AD&amp;X</source>
        <translation>Export to AD&amp;X</translation>
    </message>
    <message>
        <source>Export to E&amp;DI</source>
        <translation>Export to E&amp;DI</translation>
    </message>
    <message>
        <source>I&amp;mport from ADIF</source>
        <translation>I&amp;mport from ADIF</translation>
    </message>
    <message>
        <source>&amp;Waip count</source>
        <translation>&amp;Waip count</translation>
    </message>
    <message>
        <source>Informa&amp;zioni su </source>
        <translation>&amp;About </translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Rig control...</source>
        <translation>&amp;Rig control...</translation>
    </message>
    <message>
        <source>WS&amp;JT-X logging</source>
        <translation>WS&amp;JT-X logging</translation>
    </message>
    <message>
        <source>Search for &amp;CALL</source>
        <translation>Search for &amp;CALL</translation>
    </message>
    <message>
        <source>Search for &amp;NAME</source>
        <translation>Search for &amp;NAME</translation>
    </message>
    <message>
        <source>Search for &amp;LOCATOR</source>
        <translation>Search for &amp;LOCATOR</translation>
    </message>
    <message>
        <source>Search for &amp;DATE</source>
        <translation>Search for &amp;DATE</translation>
    </message>
    <message>
        <source>Search fo &amp;MODE</source>
        <translation>Search for &amp;MODE</translation>
    </message>
    <message>
        <source>Search for MODE &amp;and DATE</source>
        <translation>Search for MODE &amp;and DATE</translation>
    </message>
</context>
<context>
    <name>FrmRig</name>
    <message>
        <source>Rig control</source>
        <translation>Rig control</translation>
    </message>
    <message>
        <source>&amp;Read the radio into a new QSO</source>
        <translation>&amp;Read the radio into a new QSO</translation>
    </message>
    <message>
        <source>Rig &amp;model (maker, name or Hamlib number):</source>
        <translation>Rig &amp;model (maker, name or Hamlib number):</translation>
    </message>
    <message>
        <source>search</source>
        <translation>search</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>/dev/ttyUSB0, or host:port for rigctld</source>
        <translation>/dev/ttyUSB0, or host:port for rigctld</translation>
    </message>
    <message>
        <source>Serial &amp;speed:</source>
        <translation>Serial &amp;speed:</translation>
    </message>
    <message>
        <source>Read &amp;every:</source>
        <translation>Read &amp;every:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>the model&apos;s own</source>
        <translation>the model&apos;s own</translation>
    </message>
    <message>
        <source>Hamlib knows no rig model %1.</source>
        <translation>Hamlib knows no rig model %1.</translation>
    </message>
    <message>
        <source>Choose the rig model from the list.</source>
        <translation>Choose the rig model from the list.</translation>
    </message>
</context>
<context>
    <name>FrmRotator</name>
    <message>
        <source>Rotator control</source>
        <translation>Rotator control</translation>
    </message>
    <message>
        <source>&amp;Turn the antenna with the rotator</source>
        <translation>&amp;Turn the antenna with the rotator</translation>
    </message>
    <message>
        <source>Rotator &amp;model (maker, name or Hamlib number):</source>
        <translation>Rotator &amp;model (maker, name or Hamlib number):</translation>
    </message>
    <message>
        <source>search</source>
        <translation>search</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>/dev/ttyUSB0, or host:port for rotctld</source>
        <translation>/dev/ttyUSB0, or host:port for rotctld</translation>
    </message>
    <message>
        <source>Serial &amp;speed:</source>
        <translation>Serial &amp;speed:</translation>
    </message>
    <message>
        <source>&amp;Follow each new bearing</source>
        <translation>&amp;Follow each new bearing</translation>
    </message>
    <message>
        <source>the model&apos;s own</source>
        <translation>the model&apos;s own</translation>
    </message>
    <message>
        <source>Hamlib knows no rotator model %1.</source>
        <translation>Hamlib knows no rotator model %1.</translation>
    </message>
    <message>
        <source>Choose the rotator model from the list.</source>
        <translation>Choose the rotator model from the list.</translation>
    </message>
    <message>
        <source>Give the rotctld address as host:port, for example localhost:4533.</source>
        <translation>Give the rotctld address as host:port, for example localhost:4533.</translation>
    </message>
</context>
<context>
    <name>FrmSetup</name>
    <message>
        <source>userid</source>
        <translation>userid</translation>
    </message>
    <message>
        <source>password</source>
        <translation>password</translation>
    </message>
    <message>
        <source>lineedit-password-character: 42;</source>
        <translation>lineedit-password-character: 42;</translation>
    </message>
    <message>
        <source>Internet mode</source>
        <translation>Internet mode</translation>
    </message>
    <message>
        <source>global setup</source>
        <translation>global setup</translation>
    </message>
    <message>
        <source>my call</source>
        <translation>my call</translation>
    </message>
    <message>
        <source>my name</source>
        <translation>my name</translation>
    </message>
    <message>
        <source>my locator</source>
        <translation>my locator</translation>
    </message>
    <message>
        <source>HRDLOG</source>
        <translation>HRDLOG</translation>
    </message>
    <message>
        <source>click to choose the logbook file</source>
        <translation>click to choose the logbook file</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source> - setup</source>
        <translation> - setup</translation>
    </message>
    <message>
        <source>per usare correttamente questo software devi installare HRDlog </source>
        <translation>to use this software properly you must install HRDlog </translation>
    </message>
    <message>
        <source>Wrong parameter, try again</source>
        <translation>Wrong parameter, try again</translation>
    </message>
    <message>
        <source>%1 is a folder, not a logbook file.
Choose the logbook file in it.</source>
        <translation>%1 is a folder, not a logbook file.
Choose the logbook file in it.</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be read:
%2</source>
        <translation>The logbook %1 cannot be read:
%2</translation>
    </message>
    <message>
        <source>%1 is not a logbook: it is not a database file.</source>
        <translation>%1 is not a logbook: it is not a database file.</translation>
    </message>
    <message>
        <source>%1 is a damaged database file and cannot be used as a logbook:
%2</source>
        <translation>%1 is a damaged database file and cannot be used as a logbook:
%2</translation>
    </message>
    <message>
        <source>%1 is a database, but not a logbook: it has no table %2 (its tables: %3).</source>
        <translation>%1 is a database, but not a logbook: it has no table %2 (its tables: %3).</translation>
    </message>
    <message>
        <source>The logbook cannot be created in </source>
        <translation>The logbook cannot be created in </translation>
    </message>
    <message>
        <source>A new, empty logbook has been created in </source>
        <translation>A new, empty logbook has been created in </translation>
    </message>
    <message>
        <source>The logbook %1 cannot be used:
%2</source>
        <translation>The logbook %1 cannot be used:
%2</translation>
    </message>
    <message>
        <source>%1 contacts copied into %2</source>
        <translation>%1 contacts copied into %2</translation>
    </message>
    <message>
        <source>The Access logbook %1 can only be read on this system.
An Orvalog logbook is already next to it:
%2
Log into that one instead?</source>
        <translation>The Access logbook %1 can only be read on this system.
An Orvalog logbook is already next to it:
%2
Log into that one instead?</translation>
    </message>
    <message>
        <source>The Access logbook %1 can only be read on this system.
Copy its contacts into a new Orvalog logbook
%2
and log there?</source>
        <translation>The Access logbook %1 can only be read on this system.
Copy its contacts into a new Orvalog logbook
%2
and log there?</translation>
    </message>
</context>
<context>
    <name>FrmSquares</name>
    <message>
        <source>Squares worked</source>
        <translation>Squares worked</translation>
    </message>
    <message>
        <source>&amp;Of:</source>
        <translation>&amp;Of:</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Worked</source>
        <translation>Worked</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Squares (* confirmed)</source>
        <translation>Squares (* confirmed)</translation>
    </message>
    <message>
        <source>Export as &amp;text</source>
        <translation>Export as &amp;text</translation>
    </message>
    <message>
        <source>Export as &amp;CSV</source>
        <translation>Export as &amp;CSV</translation>
    </message>
    <message>
        <source>the whole log</source>
        <translation>the whole log</translation>
    </message>
    <message>
        <source>The file %1 could not be written:
%2</source>
        <translation>The file %1 could not be written:
%2</translation>
    </message>
    <message>
        <source>Squares worked written to %1</source>
        <translation>Squares worked written to %1</translation>
    </message>
</context>
<context>
    <name>HamlibLibrary</name>
    <message>
        <source>Hamlib knows no rig model %1</source>
        <translation>Hamlib knows no rig model %1</translation>
    </message>
</context>
<context>
    <name>HamlibRotator</name>
    <message>
        <source>Hamlib knows no rotator model %1</source>
        <translation>Hamlib knows no rotator model %1</translation>
    </message>
</context>
<context>
    <name>HttpGet</name>
    <message>
        <source>the connection was lost</source>
        <translation>the connection was lost</translation>
    </message>
    <message>
        <source>the answer is larger than %1 MiB</source>
        <translation>the answer is larger than %1 MiB</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>the answer is larger than %1 bytes</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>no answer within %1 s</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>the server answered %1 %2</translation>
    </message>
</context>
<context>
    <name>KstClient</name>
    <message>
        <source>The chat server refused the login of %1: check the user name and password.</source>
        <translation>The chat server refused the login of %1: check the user name and password.</translation>
    </message>
    <message>
        <source>The chat server %1 closed the connection; connecting again in %2 s.</source>
        <translation>The chat server %1 closed the connection; connecting again in %2 s.</translation>
    </message>
    <message>
        <source>The chat server %1:%2 cannot be reached: %3.</source>
        <translation>The chat server %1:%2 cannot be reached: %3.</translation>
    </message>
    <message>
        <source>Too many lines waiting to go to the chat; the line was not sent.</source>
        <translation>Too many lines waiting to go to the chat; the line was not sent.</translation>
    </message>
</context>
<context>
    <name>Locator</name>
    <message>
        <source>bearing </source>
        <translation>bearing </translation>
    </message>
</context>
<context>
    <name>LocatorPanel</name>
    <message>
        <source>click right mouse for tracking</source>
        <translation>click right mouse for tracking</translation>
    </message>
    <message>
        <source>display locator</source>
        <translation>display locator</translation>
    </message>
</context>
<context>
    <name>LogLines</name>
    <message>
        <source> italian provinces</source>
        <translation> italian provinces</translation>
    </message>
    <message>
        <source> QSO</source>
        <translation> QSO</translation>
    </message>
    <message>
        <source>### end of query, nr. </source>
        <translation>### end of query, nr. </translation>
    </message>
</context>
<context>
    <name>LogTableWindow</name>
    <message>
        <source>Log table</source>
        <translation>Log table</translation>
    </message>
    <message>
        <source>&amp;Call starts</source>
        <translation>&amp;Call starts</translation>
    </message>
    <message>
        <source>IK2</source>
        <translation>IK2</translation>
    </message>
    <message>
        <source>color: #b00000</source>
        <translation>color: #b00000</translation>
    </message>
    <message>
        <source>L&amp;ocator starts</source>
        <translation>L&amp;ocator starts</translation>
    </message>
    <message>
        <source>JN45</source>
        <translation>JN45</translation>
    </message>
    <message>
        <source>&amp;Band</source>
        <translation>&amp;Band</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>&amp;Mode</translation>
    </message>
    <message>
        <source>Co&amp;ntest</source>
        <translation>Co&amp;ntest</translation>
    </message>
    <message>
        <source>&amp;Text anywhere</source>
        <translation>&amp;Text anywhere</translation>
    </message>
    <message>
        <source>&amp;From day</source>
        <translation>&amp;From day</translation>
    </message>
    <message>
        <source>2020-12-20</source>
        <translation>2020-12-20</translation>
    </message>
    <message>
        <source>To da&amp;y</source>
        <translation>To da&amp;y</translation>
    </message>
    <message>
        <source>2020-12-31</source>
        <translation>2020-12-31</translation>
    </message>
    <message>
        <source>QSL &amp;sent</source>
        <translation>QSL &amp;sent</translation>
    </message>
    <message>
        <source>QSL &amp;rcvd</source>
        <translation>QSL &amp;rcvd</translation>
    </message>
    <message>
        <source>&amp;Km at least</source>
        <translation>&amp;Km at least</translation>
    </message>
    <message>
        <source>300</source>
        <translation>300</translation>
    </message>
    <message>
        <source>Saved f&amp;ilters</source>
        <translation>Saved f&amp;ilters</translation>
    </message>
    <message>
        <source>Sa&amp;ve...</source>
        <translation>Sa&amp;ve...</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Set column on s&amp;election...</source>
        <translation>Set column on s&amp;election...</translation>
    </message>
    <message>
        <source>Set column on &amp;all shown...</source>
        <translation>Set column on &amp;all shown...</translation>
    </message>
    <message>
        <source>&amp;Undo last bulk edit</source>
        <translation>&amp;Undo last bulk edit</translation>
    </message>
    <message>
        <source>&amp;Delete selection...</source>
        <translation>&amp;Delete selection...</translation>
    </message>
    <message>
        <source>Export to AD&amp;IF...</source>
        <translation>Export to AD&amp;IF...</translation>
    </message>
    <message>
        <source>The selected contacts, or every contact shown when none is selected</source>
        <translation>The selected contacts, or every contact shown when none is selected</translation>
    </message>
    <message>
        <source>Export to E&amp;xcel...</source>
        <translation>Export to E&amp;xcel...</translation>
    </message>
    <message>
        <source>Ex&amp;port to EDI...</source>
        <translation>Ex&amp;port to EDI...</translation>
    </message>
    <message>
        <source>Log table - </source>
        <translation>Log table - </translation>
    </message>
    <message>
        <source>The logbook&apos;s indexes for the table could not be made (%1): sorting may be slow.</source>
        <translation>The logbook&apos;s indexes for the table could not be made (%1): sorting may be slow.</translation>
    </message>
    <message>
        <source>any</source>
        <translation>any</translation>
    </message>
    <message>
        <source>Y sent</source>
        <translation>Y sent</translation>
    </message>
    <message>
        <source>Q queued</source>
        <translation>Q queued</translation>
    </message>
    <message>
        <source>R requested</source>
        <translation>R requested</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Y received</source>
        <translation>Y received</translation>
    </message>
    <message>
        <source>not received</source>
        <translation>not received</translation>
    </message>
    <message>
        <source>The filter cannot be read: see the field marked in red.</source>
        <translation>The filter cannot be read: see the field marked in red.</translation>
    </message>
    <message>
        <source>%1 contacts</source>
        <translation>%1 contacts</translation>
    </message>
    <message>
        <source>more than %1 contacts (counting...)</source>
        <translation>more than %1 contacts (counting...)</translation>
    </message>
    <message>
        <source>Default columns</source>
        <translation>Default columns</translation>
    </message>
    <message>
        <source>A new QSO is being entered: save it or clear the form first.</source>
        <translation>A new QSO is being entered: save it or clear the form first.</translation>
    </message>
    <message>
        <source>%1 cannot be set here: pick a cell of the column to set.</source>
        <translation>%1 cannot be set here: pick a cell of the column to set.</translation>
    </message>
    <message>
        <source>No contact is selected.</source>
        <translation>No contact is selected.</translation>
    </message>
    <message>
        <source>New %1 for %2 contacts (&quot;&quot; empties it)</source>
        <translation>New %1 for %2 contacts (&quot;&quot; empties it)</translation>
    </message>
    <message>
        <source>Empty %1 on %2 contacts ?</source>
        <translation>Empty %1 on %2 contacts ?</translation>
    </message>
    <message>
        <source>Set %1 to &quot;%2&quot; on %3 contacts ?</source>
        <translation>Set %1 to &quot;%2&quot; on %3 contacts ?</translation>
    </message>
    <message>
        <source>Nothing was changed: %1</source>
        <translation>Nothing was changed: %1</translation>
    </message>
    <message>
        <source>Put back the old %1 of %2 contacts ?</source>
        <translation>Put back the old %1 of %2 contacts ?</translation>
    </message>
    <message>
        <source>Delete %1 selected contacts from the logbook ?</source>
        <translation>Delete %1 selected contacts from the logbook ?</translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation>deleting records</translation>
    </message>
    <message>
        <source>no record found</source>
        <translation>no record found</translation>
    </message>
    <message>
        <source> record in </source>
        <translation> record in </translation>
    </message>
    <message>
        <source>%1 on %2 contacts</source>
        <translation>%1 on %2 contacts</translation>
    </message>
    <message>
        <source>Name of the filter</source>
        <translation>Name of the filter</translation>
    </message>
    <message>
        <source>This is an Access logbook, open read-only on this system (no library here writes Access files): the table shows its contacts, nothing can be changed. To log into it, open the setup dialog, keep this logbook path and press ok: Orvalog offers to copy its contacts into a new Orvalog logbook next to it.</source>
        <translation>This is an Access logbook, open read-only on this system (no library here writes Access files): the table shows its contacts, nothing can be changed. To log into it, open the setup dialog, keep this logbook path and press ok: Orvalog offers to copy its contacts into a new Orvalog logbook next to it.</translation>
    </message>
</context>
<context>
    <name>LogbookEngine</name>
    <message>
        <source> (the rows not yet committed were lost: %1)</source>
        <translation> (the rows not yet committed were lost: %1)</translation>
    </message>
    <message>
        <source>this logbook cannot be changed</source>
        <translation>this logbook cannot be changed</translation>
    </message>
</context>
<context>
    <name>LogbookStore</name>
    <message>
        <source>no data</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>the logbook is not open</source>
        <translation>the logbook is not open</translation>
    </message>
    <message>
        <source>the logbook stopped accepting rows</source>
        <translation>the logbook stopped accepting rows</translation>
    </message>
</context>
<context>
    <name>LogbookValues</name>
    <message>
        <source>Data type mismatch: the value &apos;%1&apos; cannot be stored in column %2.</source>
        <translation>Data type mismatch: the value &apos;%1&apos; cannot be stored in column %2.</translation>
    </message>
</context>
<context>
    <name>MapScene</name>
    <message>
        <source>%1 - %2: %3 km, %4°</source>
        <extracomment>The path on the map: own locator, other locator, distance in km, bearing in degrees.</extracomment>
        <translation>%1 - %2: %3 km, %4°</translation>
    </message>
    <message>
        <source>%1: 1 square</source>
        <translation>%1: 1 square</translation>
    </message>
    <message>
        <source>%1: %2 squares</source>
        <translation>%1: %2 squares</translation>
    </message>
    <message>
        <source>Map tiles offline: country outlines and locator grid</source>
        <translation>Map tiles offline: country outlines and locator grid</translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <source>Map tile&amp;s...</source>
        <translation>Map tile&amp;s...</translation>
    </message>
    <message>
        <source>Map tiles</source>
        <translation>Map tiles</translation>
    </message>
    <message>
        <source>Tile address, with {z}, {x} and {y} for the zoom and the tile&apos;s column and row:</source>
        <translation>Tile address, with {z}, {x} and {y} for the zoom and the tile&apos;s column and row:</translation>
    </message>
    <message>
        <source>Attribution the map shows for its tiles:</source>
        <translation>Attribution the map shows for its tiles:</translation>
    </message>
    <message>
        <source>Your contact address (e-mail or web page), sent to the tile server with every tile request:</source>
        <translation>Your contact address (e-mail or web page), sent to the tile server with every tile request:</translation>
    </message>
    <message>
        <source>Get an valid API Key for Google maps : </source>
        <translation>Get a valid API key for Google maps: </translation>
    </message>
    <message>
        <source>API Key </source>
        <translation>API Key </translation>
    </message>
</context>
<context>
    <name>MariaDbEngine</name>
    <message>
        <source>the statement and its %1 values do not match</source>
        <translation>the statement and its %1 values do not match</translation>
    </message>
    <message>
        <source>the server undid the transaction</source>
        <translation>the server undid the transaction</translation>
    </message>
    <message>
        <source>the connection to the server was lost</source>
        <translation>the connection to the server was lost</translation>
    </message>
    <message>
        <source>The MariaDB/MySQL driver of Qt (QMYSQL) is not installed.</source>
        <translation>The MariaDB/MySQL driver of Qt (QMYSQL) is not installed.</translation>
    </message>
    <message>
        <source>unable to log into %1</source>
        <translation>unable to log into %1</translation>
    </message>
    <message>
        <source>the table %1 already exists in the database %2</source>
        <translation>the table %1 already exists in the database %2</translation>
    </message>
    <message>
        <source>no column %1 in the logbook table</source>
        <translation>no column %1 in the logbook table</translation>
    </message>
    <message>
        <source>The server of the logbook %1 did not answer in time, and the operation was stopped: check that the server runs and can be reached.
(%2)</source>
        <translation>The server of the logbook %1 did not answer in time, and the operation was stopped: check that the server runs and can be reached.
(%2)</translation>
    </message>
    <message>
        <source>the database %1 holds the logbook table as %2; this server tells names apart by case, so rename it to %3 (RENAME TABLE %2 TO %3)</source>
        <translation>the database %1 holds the logbook table as %2; this server tells names apart by case, so rename it to %3 (RENAME TABLE %2 TO %3)</translation>
    </message>
</context>
<context>
    <name>ProgramModules</name>
    <message>
        <source>the module %1 could not be loaded (%2)</source>
        <translation>the module %1 could not be loaded (%2)</translation>
    </message>
</context>
<context>
    <name>QrzClient</name>
    <message>
        <source> could not be reached: </source>
        <translation> could not be reached: </translation>
    </message>
    <message>
        <source>its answer to the login is not one of the service</source>
        <translation>its answer to the login is not one of the service</translation>
    </message>
    <message>
        <source>from </source>
        <translation>from </translation>
    </message>
    <message>
        <source> locator is : &gt;&gt; </source>
        <translation> locator is : &gt;&gt; </translation>
    </message>
    <message>
        <source> &lt;&lt; use this ?</source>
        <translation> &lt;&lt; use this ?</translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation>deleting records</translation>
    </message>
    <message>
        <source>invalid password for </source>
        <translation>invalid password for </translation>
    </message>
    <message>
        <source>The login page of </source>
        <translation>The login page of </translation>
    </message>
    <message>
        <source> did not load in time; try its manual login later.</source>
        <translation> did not load in time; try its manual login later.</translation>
    </message>
    <message>
        <source>Type your user id and password of </source>
        <translation>Type your user id and password of </translation>
    </message>
    <message>
        <source> in the setup dialog first.</source>
        <translation> in the setup dialog first.</translation>
    </message>
</context>
<context>
    <name>QsoSaver</name>
    <message>
        <source>warning on locator</source>
        <translation>warning on locator</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>
stopping...</source>
        <translation>
stopping...</translation>
    </message>
</context>
<context>
    <name>RecordDisplay</name>
    <message>
        <source>stx nr.</source>
        <translation>stx nr.</translation>
    </message>
    <message>
        <source> = bonus </source>
        <translation> = bonus </translation>
    </message>
    <message>
        <source> punti</source>
        <translation> points</translation>
    </message>
</context>
<context>
    <name>RigControl</name>
    <message>
        <source>Rig: %1</source>
        <translation>Rig: %1</translation>
    </message>
    <message>
        <source>The radio answers.</source>
        <translation>The radio answers.</translation>
    </message>
    <message>
        <source>The radio does not answer; it is tried again every few seconds.</source>
        <translation>The radio does not answer; it is tried again every few seconds.</translation>
    </message>
    <message>
        <source>Rig: connecting</source>
        <translation>Rig: connecting</translation>
    </message>
    <message>
        <source>rig model %1</source>
        <translation>rig model %1</translation>
    </message>
</context>
<context>
    <name>RigLibrary</name>
    <message>
        <source>rig control is not available</source>
        <translation>rig control is not available</translation>
    </message>
</context>
<context>
    <name>RigRules</name>
    <message>
        <source>Give the serial port of the radio, for example /dev/ttyUSB0.</source>
        <translation>Give the serial port of the radio, for example /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>The serial port %1 does not exist.</source>
        <translation>The serial port %1 does not exist.</translation>
    </message>
    <message>
        <source>Give the rigctld address as host:port, for example localhost:4532.</source>
        <translation>Give the rigctld address as host:port, for example localhost:4532.</translation>
    </message>
</context>
<context>
    <name>RigWorker</name>
    <message>
        <source>the radio&apos;s answer did not end; its port was closed</source>
        <translation>the radio&apos;s answer did not end; its port was closed</translation>
    </message>
    <message>
        <source>the rig library could not be loaded</source>
        <translation>the rig library could not be loaded</translation>
    </message>
</context>
<context>
    <name>RotatorControl</name>
    <message>
        <source>R&amp;otator control...</source>
        <translation>R&amp;otator control...</translation>
    </message>
    <message>
        <source>Antenna &amp;to the bearing</source>
        <translation>Antenna &amp;to the bearing</translation>
    </message>
    <message>
        <source>Antenna to the long pat&amp;h</source>
        <translation>Antenna to the long pat&amp;h</translation>
    </message>
    <message>
        <source>rotator</source>
        <translation>rotator</translation>
    </message>
    <message>
        <source>%1 answers; it turns from %2° to %3°.</source>
        <translation>%1 answers; it turns from %2° to %3°.</translation>
    </message>
    <message>
        <source>rotator lost</source>
        <translation>rotator lost</translation>
    </message>
    <message>
        <source>The rotator does not answer (%1); it is tried again every few seconds.</source>
        <translation>The rotator does not answer (%1); it is tried again every few seconds.</translation>
    </message>
    <message>
        <source>%1 out of reach</source>
        <translation>%1 out of reach</translation>
    </message>
    <message>
        <source>The rotator turns from %1° to %2°: it cannot point at %3.</source>
        <translation>The rotator turns from %1° to %2°: it cannot point at %3.</translation>
    </message>
    <message>
        <source>rotator refused</source>
        <translation>rotator refused</translation>
    </message>
    <message>
        <source>The rotator refused %1: %2</source>
        <translation>The rotator refused %1: %2</translation>
    </message>
    <message>
        <source>ant. %1→%2</source>
        <translation>ant. %1→%2</translation>
    </message>
    <message>
        <source>The antenna turns to %1; it points at %2.</source>
        <translation>The antenna turns to %1; it points at %2.</translation>
    </message>
    <message>
        <source>ant. %1</source>
        <translation>ant. %1</translation>
    </message>
    <message>
        <source>The antenna points at %1.</source>
        <translation>The antenna points at %1.</translation>
    </message>
    <message>
        <source>rotator...</source>
        <translation>rotator...</translation>
    </message>
    <message>
        <source>rotator model %1</source>
        <translation>rotator model %1</translation>
    </message>
</context>
<context>
    <name>RotatorLibrary</name>
    <message>
        <source>rotator control is not available</source>
        <translation>rotator control is not available</translation>
    </message>
</context>
<context>
    <name>RotatorWorker</name>
    <message>
        <source>the rotator&apos;s answer did not end; its port was closed</source>
        <translation>the rotator&apos;s answer did not end; its port was closed</translation>
    </message>
    <message>
        <source>the rotator library could not be loaded</source>
        <translation>the rotator library could not be loaded</translation>
    </message>
</context>
<context>
    <name>RowDeleter</name>
    <message>
        <source>confirm the deletion of the record with ID: </source>
        <translation>confirm the deletion of the record with ID: </translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation>deleting records</translation>
    </message>
    <message>
        <source>renumbered QSO : </source>
        <translation>renumbered QSO : </translation>
    </message>
    <message>
        <source>renumbered QSO daily</source>
        <translation>renumbered QSO daily</translation>
    </message>
</context>
<context>
    <name>SaveRules</name>
    <message>
        <source>Verify Call, band, Freq and mode: the call is empty</source>
        <translation>Verify Call, band, Freq and mode: the call is empty</translation>
    </message>
    <message>
        <source>Verify Call, band, Freq and mode: the band is empty</source>
        <translation>Verify Call, band, Freq and mode: the band is empty</translation>
    </message>
    <message>
        <source>Verify Call, band, Freq and mode: the frequency is empty</source>
        <translation>Verify Call, band, Freq and mode: the frequency is empty</translation>
    </message>
    <message>
        <source>Verify Call, band, Freq and mode: the mode is empty</source>
        <translation>Verify Call, band, Freq and mode: the mode is empty</translation>
    </message>
    <message>
        <source>srx ?</source>
        <translation>srx ?</translation>
    </message>
</context>
<context>
    <name>Searches</name>
    <message>
        <source>QSO date start</source>
        <translation>QSO date start</translation>
    </message>
    <message>
        <source>QSO date stop</source>
        <translation>QSO date stop</translation>
    </message>
    <message>
        <source>indexing the calls of the logbook: %1 %</source>
        <translation>indexing the calls of the logbook: %1 %</translation>
    </message>
    <message>
        <source>search by CALL</source>
        <translation>search by CALL</translation>
    </message>
    <message>
        <source>search by NAME</source>
        <translation>search by NAME</translation>
    </message>
    <message>
        <source>search by LOCATOR</source>
        <translation>search by LOCATOR</translation>
    </message>
    <message>
        <source>search by mode</source>
        <translation>search by mode</translation>
    </message>
</context>
<context>
    <name>SelectFile</name>
    <message>
        <source>File Access ( *.mdb ) (*.mdb *.sqlite *.db)</source>
        <translation>Access files ( *.mdb ) (*.mdb *.sqlite *.db)</translation>
    </message>
    <message>
        <source>File ADIF ( *.adi / *.adif ) (*.ad*)</source>
        <translation>ADIF files ( *.adi / *.adif ) (*.ad*)</translation>
    </message>
    <message>
        <source>File EDI ( *.edi ) (*.edi)</source>
        <translation>EDI files ( *.edi ) (*.edi)</translation>
    </message>
    <message>
        <source>Seleziona un file</source>
        <translation>Select a file</translation>
    </message>
</context>
<context>
    <name>ServerAddress</name>
    <message>
        <source>The logbook address %1 cannot be used: %2.
Write it as mysql://host[:port]/database.</source>
        <translation>The logbook address %1 cannot be used: %2.
Write it as mysql://host[:port]/database.</translation>
    </message>
    <message>
        <source>it does not start with mysql://</source>
        <translation>it does not start with mysql://</translation>
    </message>
    <message>
        <source>the user name and password belong in ~/.my.cnf, not in the address</source>
        <translation>the user name and password belong in ~/.my.cnf, not in the address</translation>
    </message>
    <message>
        <source>the port is a number from 1 to 65535</source>
        <translation>the port is a number from 1 to 65535</translation>
    </message>
    <message>
        <source>the server name holds characters a server name cannot have</source>
        <translation>the server name holds characters a server name cannot have</translation>
    </message>
    <message>
        <source>it names no server</source>
        <translation>it names no server</translation>
    </message>
    <message>
        <source>it has text after the database name</source>
        <translation>it has text after the database name</translation>
    </message>
    <message>
        <source>it names no database</source>
        <translation>it names no database</translation>
    </message>
    <message>
        <source>a database name is made of letters, digits, _ and $ (at most 64)</source>
        <translation>a database name is made of letters, digits, _ and $ (at most 64)</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>it is not a plain file</source>
        <translation>it is not a plain file</translation>
    </message>
    <message>
        <source>it belongs to another user of this computer</source>
        <translation>it belongs to another user of this computer</translation>
    </message>
    <message>
        <source>it does not hold a key of %1 bytes</source>
        <translation>it does not hold a key of %1 bytes</translation>
    </message>
    <message>
        <source>The %1 cannot be stored encrypted: the key file %2 cannot be made (%3).</source>
        <translation>The %1 cannot be stored encrypted: the key file %2 cannot be made (%3).</translation>
    </message>
    <message>
        <source>no cryptography library</source>
        <translation>no cryptography library</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>it cannot be written</translation>
    </message>
    <message>
        <source>The settings cannot be saved in %1: %2.</source>
        <translation>The settings cannot be saved in %1: %2.</translation>
    </message>
    <message>
        <source>The key file %1 could be read by other users of this computer; it has been made readable by you alone.</source>
        <translation>The key file %1 could be read by other users of this computer; it has been made readable by you alone.</translation>
    </message>
    <message>
        <source>The key file %1 cannot be used: %2. The password and session key kept with it cannot be read, and none is stored until the file is mended or moved away (a new key is then made, and the password must be typed again).</source>
        <translation>The key file %1 cannot be used: %2. The password and session key kept with it cannot be read, and none is stored until the file is mended or moved away (a new key is then made, and the password must be typed again).</translation>
    </message>
</context>
<context>
    <name>SpreadsheetCommands</name>
    <message>
        <source>The spreadsheet application cannot be started to open:<byte value="xd"/>
</source>
        <translation>The spreadsheet application cannot be started to open:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>The workbook cannot be written:<byte value="xd"/>
</source>
        <translation>The workbook cannot be written:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Nothing to print</source>
        <translation>Nothing to print</translation>
    </message>
    <message>
        <source>Was the printing correct ? Otherwise i can&apos;t set the QSL as delivered.</source>
        <translation>Was the printing correct? Otherwise I can&apos;t set the QSL as delivered.</translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation>deleting records</translation>
    </message>
</context>
<context>
    <name>SqliteEngine</name>
    <message>
        <source>the SQLite driver of Qt gives no handle of its connection</source>
        <translation>the SQLite driver of Qt gives no handle of its connection</translation>
    </message>
    <message>
        <source>an index of the logbook could not be built</source>
        <translation>an index of the logbook could not be built</translation>
    </message>
    <message>
        <source>the call index could not take the rows</source>
        <translation>the call index could not take the rows</translation>
    </message>
    <message>
        <source>the import is one transaction</source>
        <translation>the import is one transaction</translation>
    </message>
    <message>
        <source>SQLite undid the transaction</source>
        <translation>SQLite undid the transaction</translation>
    </message>
    <message>
        <source> (the rows not yet committed were lost: %1)</source>
        <translation> (the rows not yet committed were lost: %1)</translation>
    </message>
    <message>
        <source>the logbook could not be read</source>
        <translation>the logbook could not be read</translation>
    </message>
    <message>
        <source>The logbook %1 is read-only: nothing can be saved in it.
(%2)</source>
        <translation>The logbook %1 is read-only: nothing can be saved in it.
(%2)</translation>
    </message>
    <message>
        <source>unable to open database file: %1 is a folder, not a logbook file</source>
        <translation>unable to open database file: %1 is a folder, not a logbook file</translation>
    </message>
    <message>
        <source>unable to open database file: %1 does not exist</source>
        <translation>unable to open database file: %1 does not exist</translation>
    </message>
    <message>
        <source>unable to open database file: %1</source>
        <translation>unable to open database file: %1</translation>
    </message>
    <message>
        <source>Parameter count mismatch</source>
        <translation>Parameter count mismatch</translation>
    </message>
    <message>
        <source>%1 is not an empty database file</source>
        <translation>%1 is not an empty database file</translation>
    </message>
    <message>
        <source>no logbook path given</source>
        <translation>no logbook path given</translation>
    </message>
    <message>
        <source>the file %1 already exists</source>
        <translation>the file %1 already exists</translation>
    </message>
    <message>
        <source>unable to create the folder %1</source>
        <translation>unable to create the folder %1</translation>
    </message>
    <message>
        <source>no column %1 in the logbook table</source>
        <translation>no column %1 in the logbook table</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be read consistently from this account: it may be changed by its owner while it is read, and its write-ahead files (%2-wal and %2-shm) are not there or not readable, nor can they be made in the folder %3. Let this account read those files or write in that folder, or read a copy of the logbook.</source>
        <translation>The logbook %1 cannot be read consistently from this account: it may be changed by its owner while it is read, and its write-ahead files (%2-wal and %2-shm) are not there or not readable, nor can they be made in the folder %3. Let this account read those files or write in that folder, or read a copy of the logbook.</translation>
    </message>
    <message>
        <source>no statement in &quot;%1&quot;</source>
        <translation>no statement in &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Squares</name>
    <message>
        <source> new square</source>
        <translation> new square</translation>
    </message>
    <message>
        <source> new field</source>
        <translation> new field</translation>
    </message>
    <message>
        <source> on </source>
        <translation> on </translation>
    </message>
    <message>
        <source> in the contest</source>
        <translation> in the contest</translation>
    </message>
</context>
<context>
    <name>SquaresCommand</name>
    <message>
        <source>S&amp;quares worked...</source>
        <translation>S&amp;quares worked...</translation>
    </message>
</context>
<context>
    <name>StationPanel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>QTH</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>Contry</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Italian provinces</source>
        <translation>Italian provinces</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>QSL delivery</source>
        <translation>QSL delivery</translation>
    </message>
    <message>
        <source>eQSL received</source>
        <translation>eQSL received</translation>
    </message>
    <message>
        <source>eQSL sended</source>
        <translation>eQSL sent</translation>
    </message>
    <message>
        <source>QSL received</source>
        <translation>QSL received</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>freq./band</source>
        <translation>freq./band</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>mode</translation>
    </message>
</context>
<context>
    <name>TableColumns</name>
    <message>
        <source>Date and time</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>RST sent</source>
        <translation>RST sent</translation>
    </message>
    <message>
        <source>RST rcvd</source>
        <translation>RST rcvd</translation>
    </message>
    <message>
        <source>Serial sent</source>
        <translation>Serial sent</translation>
    </message>
    <message>
        <source>Serial rcvd</source>
        <translation>Serial rcvd</translation>
    </message>
    <message>
        <source>Locator</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>Distance (km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation>Bearing</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>QTH</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>Province</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>QSL sent</source>
        <translation>QSL sent</translation>
    </message>
    <message>
        <source>QSL sent date</source>
        <translation>QSL sent date</translation>
    </message>
    <message>
        <source>QSL rcvd</source>
        <translation>QSL rcvd</translation>
    </message>
    <message>
        <source>QSL rcvd date</source>
        <translation>QSL rcvd date</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>TableEdits</name>
    <message>
        <source>%1 cannot be changed here</source>
        <translation>%1 cannot be changed here</translation>
    </message>
    <message>
        <source>a contact needs a call</source>
        <translation>a contact needs a call</translation>
    </message>
    <message>
        <source>QSL sent is Y, Q, R, N or empty</source>
        <translation>QSL sent is Y, Q, R, N or empty</translation>
    </message>
    <message>
        <source>QSL rcvd is Y, N or empty</source>
        <translation>QSL rcvd is Y, N or empty</translation>
    </message>
    <message>
        <source>The contact with %1 is no longer in the logbook (deleted meanwhile): nothing was saved.</source>
        <translation>The contact with %1 is no longer in the logbook (deleted meanwhile): nothing was saved.</translation>
    </message>
    <message>
        <source>The contact with %1 was changed in the logbook since it was shown here:

%2

Write %3 &quot;%4&quot; all the same ?</source>
        <translation>The contact with %1 was changed in the logbook since it was shown here:

%2

Write %3 &quot;%4&quot; all the same ?</translation>
    </message>
    <message>
        <source>%1 is changed one contact at a time, in its cell</source>
        <translation>%1 is changed one contact at a time, in its cell</translation>
    </message>
    <message>
        <source>there is no bulk edit to undo</source>
        <translation>there is no bulk edit to undo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date and time (2020-12-20 14:05)</source>
        <translation>&quot;%1&quot; is not a date and time (2020-12-20 14:05)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a frequency in MHz (144.300)</source>
        <translation>&quot;%1&quot; is not a frequency in MHz (144.300)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a serial number</source>
        <translation>&quot;%1&quot; is not a serial number</translation>
    </message>
</context>
<context>
    <name>TableFilters</name>
    <message>
        <source>a call has only letters, digits and /</source>
        <translation>a call has only letters, digits and /</translation>
    </message>
    <message>
        <source>not the start of a locator (JN, JN44, JN44XK)</source>
        <translation>not the start of a locator (JN, JN44, JN44XK)</translation>
    </message>
    <message>
        <source>not a date (2020-12-20)</source>
        <translation>not a date (2020-12-20)</translation>
    </message>
    <message>
        <source>before the first day</source>
        <translation>before the first day</translation>
    </message>
    <message>
        <source>Y, Q, R or - (none)</source>
        <translation>Y, Q, R or - (none)</translation>
    </message>
    <message>
        <source>Y or - (not received)</source>
        <translation>Y or - (not received)</translation>
    </message>
    <message>
        <source>not a number of km</source>
        <translation>not a number of km</translation>
    </message>
</context>
<context>
    <name>TileAddress</name>
    <message>
        <source>The tile address is empty.</source>
        <translation>The tile address is empty.</translation>
    </message>
    <message>
        <source>The tile address must begin with http:// or https://.</source>
        <translation>The tile address must begin with http:// or https://.</translation>
    </message>
    <message>
        <source>The tile address names no server.</source>
        <translation>The tile address names no server.</translation>
    </message>
    <message>
        <source>The tile address may name only {z}, {x}, {y} and {s}.</source>
        <translation>The tile address may name only {z}, {x}, {y} and {s}.</translation>
    </message>
    <message>
        <source>The tile address must name {z}, {x} and {y}: the zoom and the tile&apos;s column and row.</source>
        <translation>The tile address must name {z}, {x} and {y}: the zoom and the tile&apos;s column and row.</translation>
    </message>
</context>
<context>
    <name>TileFetcher</name>
    <message>
        <source>no such tile</source>
        <translation>no such tile</translation>
    </message>
    <message>
        <source>the tile server answered %1</source>
        <translation>the tile server answered %1</translation>
    </message>
</context>
<context>
    <name>WebViews</name>
    <message>
        <source>No map: %1.</source>
        <translation>No map: %1.</translation>
    </message>
    <message>
        <source>Orvalog runs as root, and the web engine that draws the map refuses to run as root. Start Orvalog as an ordinary user to see the map</source>
        <translation>Orvalog runs as root, and the web engine that draws the map refuses to run as root. Start Orvalog as an ordinary user to see the map</translation>
    </message>
    <message>
        <source>the web engine module %1 cannot be loaded</source>
        <translation>the web engine module %1 cannot be loaded</translation>
    </message>
    <message>
        <source>the map and the callsign service pages are not shown</source>
        <translation>the map and the callsign service pages are not shown</translation>
    </message>
    <message>
        <source>running as root (the web engine refuses root without its sandbox)</source>
        <translation>running as root (the web engine refuses root without its sandbox)</translation>
    </message>
</context>
<context>
    <name>WsjtxListener</name>
    <message>
        <source>this computer has no loopback interface</source>
        <translation>this computer has no loopback interface</translation>
    </message>
    <message>
        <source>there is no interface named &quot;%1&quot;</source>
        <translation>there is no interface named &quot;%1&quot;</translation>
    </message>
</context>
</TS>
