<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AdifCommands</name>
    <message>
        <source> record </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the file %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no record found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export nr. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be opened in the text editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record of the file are already in the logbook (same call, start time to the minute, band and mode).
Skip them? (No stores them all again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import of %1 cancelled: nothing stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import the file %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logbook stopped taking the records of %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the file %1 to its end
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record already in the logbook, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record read before the stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Import cancelled: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record read before Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record stored with a mended field</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Beeper</name>
    <message>
        <source>the tones are not played</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarOpener</name>
    <message>
        <source>F4 or Alt+Down: calendar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactStorer</name>
    <message>
        <source>no logbook is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logbook is being written by another connection (an import, or another program)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the logbook refused %1 of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 only in memory: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContestPanel</name>
    <message>
        <source> - bonus </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contest cannot be remembered for the next contact:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il punteggio di questo contest<byte value="xd"/>
verrà calcolato secondo il<byte value="xd"/>
regolamento IAC 2018</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il punteggio di questo contest<byte value="xd"/>
verrà calcolato 1 punto al Km.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContestScore</name>
    <message>
        <source>QRB for this day : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> km.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score for this contest : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - dupes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> squares</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeferredWebView</name>
    <message>
        <source>The map is on its way...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DigitalLogging</name>
    <message>
        <source>the allowed sender &quot;%1&quot; (setting %2) is not an address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WSJT-X logging cannot listen on %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WSJT-X UDP server (address:port)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 WSJT-X contact waits for the logbook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 WSJT-X contacts wait for the logbook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 refused by it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  · %1 WSJT-X waiting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EdiCommands</name>
    <message>
        <source>Chec&amp;k an EDI file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import &amp;from EDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the file %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is too large for an EDI file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import the file %1
it is no EDI (REG1TEST) file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record of the file are already in the logbook (same call, start time to the minute, band and mode).
Skip them? (No stores them all again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record imported into the contest </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record already in the logbook, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record skipped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmCalendar</name>
    <message>
        <source>Cal. Perpetuo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riporta all&apos;Anno Corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lun  mar  mer  gio  ven  sab  dom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmChat</name>
    <message>
        <source>KST chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;rver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;oom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 - 50/70 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 - 144/432 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 - Microwave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 - EME/JT65</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: #b00000; font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A message to the room, or /cq CALL text to one station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Not yet worked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;fresh users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the chat&apos;s server and your user name first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chat settings are not kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In room %1 as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 wrote to you: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in the chat: connect first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmEdiCheck</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Severity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - EDI check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no finding, contest robots accept its form.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 error(s) (a robot refuses the file), %2 warning(s) (a QSO may be lost or a field is missing).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmExport</name>
    <message>
        <source>scelta e setup contest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Singolo Op.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi Op.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>144 x 6 ore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IAC - 1IT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IAC - 2IT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IAC - 3IT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>70 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>144 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>432 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1,3 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2,3 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3,4 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5,7 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>47 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>76 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>122 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>134 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>241 GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna altezza da terra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna altezza dal mare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARI code section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator Resp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabrillo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the contest as a Cabrillo 3.0 log instead of an EDI file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - scelta e setup contest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...export generico...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - EDI of %1 contacts of the log table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no contest, no export EDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export QSOs year </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> for contest : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 EDI files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EDI files have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EDI file has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 error(s) that contest robots refuse and %2 warning(s), listed in the report.<byte value="xd"/>
Write anyway? (No writes nothing: fix them and press ok again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 warning(s), listed in the report: a QSO may be lost or a field is missing.<byte value="xd"/>
Write as it is?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EDI file cannot be written:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no record found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning - QRB=0 Km for QSO whit </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export nr. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record - score: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One file per band, each with its own totals:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates nr. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> QSO, marked D and scored 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning - QRB=0 Km for nr. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text editor cannot be started to show:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Cabrillo log cannot be written:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>Orvalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian provinces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eQSL received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eQSL sended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>freq./band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- srx nr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>click right mouse for tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Internet mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gooogle maps API key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRZ.com - e&amp;nable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRZ.com - manual &amp;login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRZ.com - manual logo&amp;ut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print QSL Stickers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to Ex&amp;cel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to &amp;ADIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to AD&amp;X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to E&amp;DI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;mport from ADIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Waip count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informa&amp;zioni su </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rig control...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WS&amp;JT-X logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for &amp;CALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for &amp;NAME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for &amp;LOCATOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for &amp;DATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search fo &amp;MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for MODE &amp;and DATE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmRig</name>
    <message>
        <source>Rig control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read the radio into a new QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rig &amp;model (maker, name or Hamlib number):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/dev/ttyUSB0, or host:port for rigctld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial &amp;speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read &amp;every:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the model&apos;s own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hamlib knows no rig model %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the rig model from the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmRotator</name>
    <message>
        <source>Rotator control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Turn the antenna with the rotator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotator &amp;model (maker, name or Hamlib number):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/dev/ttyUSB0, or host:port for rotctld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial &amp;speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Follow each new bearing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the model&apos;s own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hamlib knows no rotator model %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the rotator model from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the rotctld address as host:port, for example localhost:4533.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmSetup</name>
    <message>
        <source>userid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lineedit-password-character: 42;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>global setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>my call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>my name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>my locator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HRDLOG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>click to choose the logbook file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>per usare correttamente questo software devi installare HRDlog </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong parameter, try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder, not a logbook file.
Choose the logbook file in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logbook %1 cannot be read:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a logbook: it is not a database file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a damaged database file and cannot be used as a logbook:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a database, but not a logbook: it has no table %2 (its tables: %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logbook cannot be created in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new, empty logbook has been created in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logbook %1 cannot be used:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 contacts copied into %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmSquares</name>
    <message>
        <source>Squares worked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squares (* confirmed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as &amp;text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as &amp;CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the whole log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be written:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squares worked written to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpGet</name>
    <message>
        <source>the connection was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KstClient</name>
    <message>
        <source>The chat server refused the login of %1: check the user name and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chat server %1 closed the connection; connecting again in %2 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chat server %1:%2 cannot be reached: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many lines waiting to go to the chat; the line was not sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Locator</name>
    <message>
        <source>bearing </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocatorPanel</name>
    <message>
        <source>click right mouse for tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>display locator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogLines</name>
    <message>
        <source> italian provinces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>### end of query, nr. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogTableWindow</name>
    <message>
        <source>Log table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Call starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IK2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: #b00000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;ocator starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JN45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;ntest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text anywhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2020-12-20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To da&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2020-12-31</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL &amp;sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL &amp;rcvd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Km at least</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved f&amp;ilters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set column on s&amp;election...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set column on &amp;all shown...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo last bulk edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete selection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to AD&amp;IF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected contacts, or every contact shown when none is selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to E&amp;xcel...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ex&amp;port to EDI...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log table - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logbook&apos;s indexes for the table could not be made (%1): sorting may be slow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R requested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filter cannot be read: see the field marked in red.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 contacts (counting...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new QSO is being entered: save it or clear the form first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be set here: pick a cell of the column to set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No contact is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New %1 for %2 contacts (&quot;&quot; empties it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty %1 on %2 contacts ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set %1 to &quot;%2&quot; on %3 contacts ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back the old %1 of %2 contacts ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 selected contacts from the logbook ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no record found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> record in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2 contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogbookStore</name>
    <message>
        <source>no data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapScene</name>
    <message>
        <source>%1 - %2: %3 km, %4°</source>
        <extracomment>The path on the map: own locator, other locator, distance in km, bearing in degrees.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 1 square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 squares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map tiles offline: country outlines and locator grid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapView</name>
    <message>
        <source>Map tile&amp;s...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile address, with {z}, {x} and {y} for the zoom and the tile&apos;s column and row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribution the map shows for its tiles:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your contact address (e-mail or web page), sent to the tile server with every tile request:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get an valid API Key for Google maps : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API Key </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramModules</name>
    <message>
        <source>the module %1 could not be loaded (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Provinces</name>
    <message>
        <source>log view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
stopping...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordDisplay</name>
    <message>
        <source>new QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stx nr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> = bonus </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> punti</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RigControl</name>
    <message>
        <source>Rig: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The radio answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The radio does not answer; it is tried again every few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rig: connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rig model %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RigLibrary</name>
    <message>
        <source>rig control is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RigRules</name>
    <message>
        <source>Give the serial port of the radio, for example /dev/ttyUSB0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The serial port %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the rigctld address as host:port, for example localhost:4532.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RigWorker</name>
    <message>
        <source>the radio&apos;s answer did not end; its port was closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rig library could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotatorControl</name>
    <message>
        <source>R&amp;otator control...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna &amp;to the bearing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna to the long pat&amp;h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 answers; it turns from %2° to %3°.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotator lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rotator does not answer (%1); it is tried again every few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 out of reach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rotator turns from %1° to %2°: it cannot point at %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotator refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rotator refused %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ant. %1→%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The antenna turns to %1; it points at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ant. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The antenna points at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotator...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotator model %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotatorLibrary</name>
    <message>
        <source>rotator control is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotatorWorker</name>
    <message>
        <source>the rotator&apos;s answer did not end; its port was closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rotator library could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RowDeleter</name>
    <message>
        <source>confirm the deletion of the record with ID: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renumbered QSO : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renumbered QSO daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stx nr.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Searches</name>
    <message>
        <source>QSO date start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSO date stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>indexing the calls of the logbook: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search by CALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search by NAME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search by LOCATOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search by mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectFile</name>
    <message>
        <source>File Access ( *.mdb ) (*.mdb *.sqlite *.db)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File ADIF ( *.adi / *.adif ) (*.ad*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File EDI ( *.edi ) (*.edi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleziona un file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpreadsheetCommands</name>
    <message>
        <source>The spreadsheet application cannot be started to open:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workbook cannot be written:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Was the printing correct ? Otherwise i can&apos;t set the QSL as delivered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleting records</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Squares</name>
    <message>
        <source> new square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> new field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in the contest</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SquaresCommand</name>
    <message>
        <source>S&amp;quares worked...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableColumns</name>
    <message>
        <source>Date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RST sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RST rcvd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial rcvd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance (km)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Province</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL sent date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL rcvd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL rcvd date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableEdits</name>
    <message>
        <source>%1 cannot be changed here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a contact needs a call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL sent is Y, Q, R, N or empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSL rcvd is Y, N or empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact with %1 is no longer in the logbook (deleted meanwhile): nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact with %1 was changed in the logbook since it was shown here:

%2

Write %3 &quot;%4&quot; all the same ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is changed one contact at a time, in its cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no bulk edit to undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TableFilters</name>
    <message>
        <source>a call has only letters, digits and /</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not the start of a locator (JN, JN44, JN44XK)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a date (2020-12-20)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before the first day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y, Q, R or - (none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y or - (not received)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a number of km</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TileAddress</name>
    <message>
        <source>The tile address is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tile address must begin with http:// or https://.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tile address names no server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tile address may name only {z}, {x}, {y} and {s}.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tile address must name {z}, {x} and {y}: the zoom and the tile&apos;s column and row.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TileFetcher</name>
    <message>
        <source>no such tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tile server answered %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebViews</name>
    <message>
        <source>No map: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalog runs as root, and the web engine that draws the map refuses to run as root. Start Orvalog as an ordinary user to see the map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the web engine module %1 cannot be loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the map and the callsign service pages are not shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>running as root (the web engine refuses root without its sandbox)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WsjtxListener</name>
    <message>
        <source>this computer has no loopback interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no interface named &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
