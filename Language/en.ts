<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation>Version %1 is available. Install it through your system&apos;s packages.</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation>Download page</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>FullLight</source>
        <translation>Full Lighted</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation>Copy Color</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation>Sound Control_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation>Sound Control_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation>Sound Control_3</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation>QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation>Shooting
		Star</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Thermal</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation>RGB Spectrum</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation>Ripple</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation>Mobile_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation>Mobile_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation>Mobile_3</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation>Black Hole</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation>Q5 RGB Sync</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation>Twinkle</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Gaming</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation>Firefly</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation>Heartbeat</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation>Roundabout</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation>LED BRIGHTNESS</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Performance</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation>Perfor-
mance</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation>Light Mode</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Color Mode</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation>Light Speed</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation>Perfor-
mance</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation>FAN MODE</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Performance</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation>LED BRIGHTNESS</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation>FAN</translation>
    </message>
</context>
<context>
    <name>JoinelDezuView</name>
    <message>
        <source>Joinel Zora</source>
        <translation>Joinel Zora</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation>LED BRIGHTNESS</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation>PROFILE</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation>Could not find Fan Controller, please check the Fan Controller is connected.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation>Fan Controller number is repeated, please reset the Fan Controller number.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation>Fan Controller number is repeated, please reset the Fan Controller number.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation>Fan Controller number is repeated, please reset the Fan Controller number.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation>Fan Controller number is repeated, please reset the Fan Controller number.</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation>A software error occurred.</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation>Copyright © Prismora contributors. All rights reserved.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation>TEMP</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error Code</translation>
    </message>
    <message>
        <source>en</source>
        <translation>English</translation>
    </message>
    <message>
        <source>tc</source>
        <translation>正體中文</translation>
    </message>
    <message>
        <source>cn</source>
        <translation>簡體中文</translation>
    </message>
    <message>
        <source>de</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>fr</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>jp</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>th</source>
        <translation>ไทย</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation>No sensor was found.</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation>The Fan Controller is connected, but this user may not open it. Install the device-access rules (see &quot;Device access&quot; in the README), then plug it in again.</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation>Log into Prismora</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation>New to Prismora? Sign up now</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation>Please activate account via your e-mail.</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation>Incorrect account or password</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation>Account does not exist</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Login failed</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation>Account or Password is empty</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation>Login Success, closed automatically in two seconds</translation>
    </message>
</context>
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>RGB Spectrum</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Ripple</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Full Lighted</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy Color</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation>Sound Control_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation>Sound Control_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation>Sound Control_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation>Mobile_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation>Mobile_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation>Mobile_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Thermal</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation>QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation>Shooting
Star</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation>Black Hole</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation>Q5 RGB Sync</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation>Twinkle</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Gaming</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation>Firefly</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation>Heartbeat</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation>Roundabout</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation>Perfor-
mance</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation>LED BRIGHTNESS</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Performance</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Color Mode</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation>Light Mode</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation>Light Speed</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation>The audio source output could not be received. Please check the audio source output whether is occupied.</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation>FAN</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
</TS>
