<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation type="unfinished">已有新版本 %1，請透過系統的套件管理安裝。</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation type="unfinished">下載頁面</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>Flow</source>
        <translation type="unfinished">流動</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation type="unfinished">RGB光譜</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation type="unfinished">漣漪</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">閃爍</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished">呼吸</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished">波浪</translation>
    </message>
    <message>
        <source>FullLight</source>
        <translation type="unfinished">全亮</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation type="unfinished">複製顏色</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">聲控_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">聲控_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">聲控_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">手機_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">手機_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">手機_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">溫度</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">交錯</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">流星</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">黑洞</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">極光</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5同步</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">閃耀</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">電競</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">天氣</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">螢火蟲</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">心跳</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">堆疊</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">環繞</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">漩渦</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">單色</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">關閉</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation type="unfinished">極速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">快</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">正常</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">慢</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">完成</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">預設</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">顏色</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">效能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">靜音</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">效能</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">燈光模式</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">顏色模式</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">燈光速度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation type="unfinished">閃爍</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">效能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">靜音</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation type="unfinished">風扇模式</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">效能</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">風扇</translation>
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
        <translation type="unfinished">閃光</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">閃爍</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation type="unfinished">設定檔</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation type="unfinished">找不到風扇控制器，請確認風扇控制器已連接。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation type="unfinished">風扇控制器編號重複，請重新設定風扇控制器編號。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation type="unfinished">風扇控制器編號重複，請重新設定風扇控制器編號。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation type="unfinished">風扇控制器編號重複，請重新設定風扇控制器編號。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation type="unfinished">風扇控制器編號重複，請重新設定風扇控制器編號。</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation type="unfinished">發生軟體錯誤。</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation type="unfinished">版權所有 © Prismora 貢獻者。保留所有權利。</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP位址</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation type="unfinished">溫度</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished">儲存</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation type="unfinished">錯誤代碼</translation>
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
        <translation type="unfinished">密碼</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation type="unfinished">找不到任何感測器。</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished">感測器</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation type="unfinished">風扇控制器已連接，但此使用者無權開啟它。請安裝裝置存取規則（見 README 的「Device access」），然後重新插上控制器。</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation type="unfinished">登入 Prismora</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation type="unfinished">請登入以使用語音助理服務 (Aamzon Alexa)。&lt;Br&gt;語音助理將可控制您的&lt;Br&gt;Quovane Prismora 裝置。</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished">帳號：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished">密碼：</translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">登入</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation type="unfinished">第一次使用 Prismora？立即註冊</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation type="unfinished">請透過電子郵件啟用帳號。</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation type="unfinished">帳號或密碼錯誤</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation type="unfinished">帳號不存在</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished">登入失敗</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation type="unfinished">帳號或密碼為空</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation type="unfinished">登入成功，兩秒後自動關閉</translation>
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
        <translation type="unfinished">單色</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">關閉</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation type="unfinished">極速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">快</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">正常</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">慢</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation type="unfinished">流動</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation type="unfinished">RGB光譜</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation type="unfinished">漣漪</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">閃爍</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation type="unfinished">呼吸</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation type="unfinished">波浪</translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished">全亮</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished">複製顏色</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">聲控_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">聲控_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">聲控_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">手機_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">手機_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">手機_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">溫度</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">交錯</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">流星</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">黑洞</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">極光</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5同步</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">閃耀</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">電競</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">天氣</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">螢火蟲</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">心跳</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">堆疊</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">環繞</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">漩渦</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">效能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">靜音</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">完成</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">預設</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED亮度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">效能</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">顏色</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">顏色模式</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">燈光模式</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">燈光速度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation type="unfinished">無法接收音訊來源輸出，請檢查音訊輸出是否被其他程式佔用。</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">風扇</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">未知</translation>
    </message>
</context>
</TS>
