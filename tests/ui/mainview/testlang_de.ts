<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small German translation for the view tests: a few texts of each
     page set, so a test sees which pages were re-translated. -->
<TS version="2.1" language="de">
<context>
    <name>MainView</name>
    <message><source>SAVE</source><translation>SPEICHERN</translation></message>
    <message><source>PROFILE</source><translation>PROFIL</translation></message>
    <message><source>Password</source><translation>Passwort</translation></message>
    <message><source>Error Code</source><translation>Fehlercode</translation></message>
    <message><source>Error_Code_H_0x0001</source><translation>Kein Lüftersteuergerät gefunden.</translation></message>
    <message><source>de</source><translation>Deutsch</translation></message>
    <message><source>Sensors</source><translation>Sensoren</translation></message>
    <message><source>No sensor was found.</source><translation>Es wurde kein Sensor gefunden.</translation></message>
</context>
<context>
    <name>RainbowFan</name>
    <message><source>Light Mode</source><translation>Lichtmodus</translation></message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message><source>Blink</source><translation>Blinken</translation></message>
</context>
</TS>
