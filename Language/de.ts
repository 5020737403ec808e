<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation type="unfinished">Version %1 ist verfügbar. Installieren Sie sie über die Pakete Ihres Systems.</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation type="unfinished">Download-Seite</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>Flow</source>
        <translation type="unfinished">Fließen</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation type="unfinished">RGB-
Spektrum</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation type="unfinished">Kräuseln</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Blinken</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished">Atmungs-
effekt</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished">Welle</translation>
    </message>
    <message>
        <source>FullLight</source>
        <translation type="unfinished">Dauer-
licht</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation type="unfinished">Farbkopie</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">Klang_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">Klang_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">Klang_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">Handy_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">Handy_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">Handy_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">Temperatur</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">Kreuz</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">Meteor</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">Schw. Loch</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">Aurora</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5-RGB-Sync</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">Funkeln</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">Gaming</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">Wetter</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">Glühwurm</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">Herzpuls</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">Stapel</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">Kreisel</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">Wirbel</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">Einfarbig</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">AUS</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation type="unfinished">Extrem</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">Schnell</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">Langsam</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">Fertig</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">Reset</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">Farbe</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED-HELLIGKEIT</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">Leistung</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">Leise</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">Leis-
tung</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">Lichtmodus</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">Farbmodus</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">Lichttempo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbr.</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Blinken</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">Leis-
tung</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">Leise</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation type="unfinished">LÜFTERMODUS</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">Leistung</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED-HELLIGKEIT</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">LÜFTER</translation>
    </message>
</context>
<context>
    <name>JoinelDezuView</name>
    <message>
        <source>Joinel Zora</source>
        <translation type="unfinished">Joinel Zora</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation type="unfinished">Blitz</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Blinken</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED-HELLIGKEIT</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation type="unfinished">PROFIL</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation type="unfinished">Kein Lüftercontroller gefunden. Bitte prüfen Sie, ob der Lüftercontroller angeschlossen ist.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation type="unfinished">Die Nummer des Lüftercontrollers ist doppelt vergeben. Bitte stellen Sie die Nummer neu ein.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation type="unfinished">Die Nummer des Lüftercontrollers ist doppelt vergeben. Bitte stellen Sie die Nummer neu ein.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation type="unfinished">Die Nummer des Lüftercontrollers ist doppelt vergeben. Bitte stellen Sie die Nummer neu ein.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation type="unfinished">Die Nummer des Lüftercontrollers ist doppelt vergeben. Bitte stellen Sie die Nummer neu ein.</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation type="unfinished">Ein Softwarefehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation type="unfinished">Copyright © Prismora-Mitwirkende. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP-Adresse</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation type="unfinished">TEMP</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished">SPEICHERN</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation type="unfinished">Fehlercode</translation>
    </message>
    <message>
        <source>en</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>tc</source>
        <translation type="unfinished">正體中文</translation>
    </message>
    <message>
        <source>cn</source>
        <translation type="unfinished">簡體中文</translation>
    </message>
    <message>
        <source>de</source>
        <translation type="unfinished">Deutsch</translation>
    </message>
    <message>
        <source>fr</source>
        <translation type="unfinished">Français</translation>
    </message>
    <message>
        <source>jp</source>
        <translation type="unfinished">日本語</translation>
    </message>
    <message>
        <source>th</source>
        <translation type="unfinished">ไทย</translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished">Passwort</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation type="unfinished">Es wurde kein Sensor gefunden.</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished">Sensoren</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation>Der Lüftercontroller ist angeschlossen, aber dieser Benutzer darf ihn nicht öffnen. Installieren Sie die Gerätezugriffsregeln (siehe „Device access“ in der README) und stecken Sie ihn erneut ein.</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation type="unfinished">Bei Prismora anmelden</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation type="unfinished">Bitte melden Sie sich an, um den Sprachassistenten zu nutzen (Aamzon Alexa).&lt;Br&gt;Der Sprachassistent kann dann Ihre&lt;Br&gt;Quovane-Prismora-Geräte steuern.</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished">Konto:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished">Passwort:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">Login</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbruch</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation type="unfinished">Neu bei Prismora? Jetzt registrieren</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation type="unfinished">Bitte aktivieren Sie Ihr Konto über Ihre E-Mail.</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation type="unfinished">Konto oder Passwort falsch</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation type="unfinished">Konto existiert nicht</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished">Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation type="unfinished">Konto oder Passwort ist leer</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation type="unfinished">Anmeldung erfolgreich, schließt in zwei Sekunden</translation>
    </message>
</context>
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP Address</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">Einfarbig</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">AUS</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation type="unfinished">Extrem</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">Schnell</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">Langsam</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation type="unfinished">Fließen</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation type="unfinished">RGB-
Spektrum</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation type="unfinished">Kräuseln</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Blinken</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation type="unfinished">Atmungs-
effekt</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation type="unfinished">Welle</translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished">Dauer-
licht</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished">Farbkopie</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">Klang_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">Klang_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">Klang_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">Handy_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">Handy_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">Handy_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">Temperatur</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">Kreuz</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">Meteor</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">Schw. Loch</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">Aurora</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5-RGB-Sync</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">Funkeln</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">Gaming</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">Wetter</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">Glühwurm</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">Herzpuls</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">Stapel</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">Kreisel</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">Wirbel</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">Leis-
tung</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">Leise</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">Fertig</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">Reset</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED-HELLIGKEIT</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">Leistung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">Farbe</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">Farbmodus</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">Lichtmodus</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">Lichttempo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbr.</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation type="unfinished">Die Audioausgabe konnte nicht empfangen werden. Bitte prüfen Sie, ob die Audioausgabe belegt ist.</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">LÜFTER</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">Unbekannt</translation>
    </message>
</context>
</TS>
